#include "platform/leak_hooks.h"
