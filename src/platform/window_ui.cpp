// The desktop face of the run: the small progress window and the modal box
// of a shown error, drawn with FLTK on X11.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include "platform/plugin.h"
#include "platform/ui.h"
#include "platform/window_module.h"

namespace sc {
namespace {

// The progress window is 280 by 179 pixels; its label, 177 by 53, stands at (64, 64).
constexpr int kWindowWidth = 280;
constexpr int kWindowHeight = 179;
constexpr int kLabelX = 64;
constexpr int kLabelY = 64;
constexpr int kLabelWidth = 177;
constexpr int kLabelHeight = 53;
constexpr int kLabelFontSize = 32;  // 24 points at 96 dots per inch

// A window that never gets exposed (another workspace, say) must not hold
// the run up forever.
constexpr std::chrono::seconds kPaintTimeout{5};

// The message box.
constexpr int kBoxMargin = 20;
constexpr int kBoxMinWidth = 220;
constexpr int kTextHeight = 30;
constexpr int kTextFontSize = 14;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 28;

// Remembers that it has been drawn: only a drawn window shows its label.
class ProgressWindow : public Fl_Window {
 public:
  ProgressWindow() : Fl_Window(kWindowWidth, kWindowHeight, kProgressTitle) {}
  bool drawn() const { return drawn_; }

 protected:
  void draw() override {
    Fl_Window::draw();
    drawn_ = true;
  }

 private:
  bool drawn_ = false;
};

// Draws its text as plain characters: a label would read "@" and "&" as markup.
class PlainText : public Fl_Widget {
 public:
  PlainText(int x, int y, int w, int h, std::string text)
      : Fl_Widget(x, y, w, h), text_(std::move(text)) {}

 protected:
  void draw() override {
    fl_font(FL_HELVETICA, kTextFontSize);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(text_.c_str(), x(), y() + (h() + fl_height()) / 2 - fl_descent());
  }

 private:
  std::string text_;
};

void close_box(Fl_Widget*, void* box) { static_cast<Fl_Window*>(box)->hide(); }

// Shows `message` with a single OK button; returns once the box is closed
// by OK, Return, Escape or the window manager.
void run_message_box(const std::string& message) {
  fl_font(FL_HELVETICA, kTextFontSize);
  int text_width = static_cast<int>(fl_width(message.c_str()));
  int w = std::max(kBoxMinWidth, text_width + 2 * kBoxMargin);
  int h = kBoxMargin + kTextHeight + kBoxMargin / 2 + kButtonHeight + kBoxMargin;

  Fl_Window box(w, h, kProgramName);
  new PlainText(kBoxMargin, kBoxMargin, w - 2 * kBoxMargin, kTextHeight, message);
  auto* ok = new Fl_Button((w - kButtonWidth) / 2, h - kBoxMargin - kButtonHeight, kButtonWidth,
                           kButtonHeight, "OK");
  ok->shortcut(FL_Enter);
  ok->callback(close_box, &box);
  box.end();
  box.position((Fl::w() - w) / 2, (Fl::h() - h) / 2);
  box.set_modal();
  box.show();
  while (box.shown()) Fl::wait();
}

// The progress window between the program's calls.
class Window {
 public:
  ~Window() { close(); }

  void show_progress() {
    if (window_ != nullptr) return;
    window_ = std::make_unique<ProgressWindow>();
    auto* label = new Fl_Box(kLabelX, kLabelY, kLabelWidth, kLabelHeight, kProgressLabel);
    label->labelfont(FL_HELVETICA_BOLD);
    label->labelsize(kLabelFontSize);
    label->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
    window_->end();
    window_->show();
    // The run processes no events: the label must be on screen before it starts.
    auto deadline = std::chrono::steady_clock::now() + kPaintTimeout;
    while (!window_->drawn() && std::chrono::steady_clock::now() < deadline) Fl::wait(0.05);
    Fl::flush();
    XSync(fl_display, False);
  }

  void close() {
    if (window_ == nullptr) return;
    window_->hide();
    window_.reset();
    XSync(fl_display, False);
  }

 private:
  std::unique_ptr<ProgressWindow> window_;
};

// Nothing thrown here may reach the program, whose run-time is another:
// a window that fails is simply not shown (the terminal has the text).
template <typename Step>
void guarded(Step&& step) noexcept {
  try {
    step();
  } catch (...) {
  }
}

void* open_window() noexcept {
  Window* made = nullptr;
  guarded([&] {
    // The toolkit ends the process when it cannot open the display itself.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    fl_open_display(display);
    made = new Window;
  });
  return made;
}

void show_progress(void* window) noexcept {
  guarded([&] { static_cast<Window*>(window)->show_progress(); });
}

// The box does not need the progress window: a shown error may come first.
void show_message(void*, const char* message) noexcept {
  guarded([&] { run_message_box(message); });
}

void close_window(void* window) noexcept {
  guarded([&] { static_cast<Window*>(window)->close(); });
}

void destroy_window(void* window) noexcept {
  guarded([&] { delete static_cast<Window*>(window); });
}

constexpr ScWindowModule kWindowEntries = {open_window, show_progress, show_message, close_window,
                                           destroy_window};

}  // namespace
}  // namespace sc

// The window module's entry, found by name when a display is there.
SC_MODULE_ENTRY const ScWindowModule* sc_window_module() { return &sc::kWindowEntries; }
