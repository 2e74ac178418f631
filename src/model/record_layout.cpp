#include "model/record_layout.h"

namespace sc {

void pack(StationRecord& r, const StationData& s) {
  r.kind = s.type;
  r.zone_start = s.zone_start;
  r.zone_end = s.zone_end;
  r.position = s.position;
  r.name = s.name;
  r.flag_a = s.value1;
  r.byte_d = s.value2;
  r.byte_c = s.value3;
  r.word_a = s.value4;
  r.word_b = s.value5;
  r.byte_a = s.value6;
  r.word_c = s.value7;
  r.word_d = s.value8;
  r.word_e = s.value9;
  r.byte_b = s.value10;
  r.time_of_day = s.time_of_day;
}

StationData unpack_station(const StationRecord& r) {
  StationData s;
  s.type = r.kind;
  s.zone_start = r.zone_start;
  s.zone_end = r.zone_end;
  s.position = r.position;
  s.name = r.name;
  s.value1 = r.flag_a;
  s.value2 = r.byte_d;
  s.value3 = r.byte_c;
  s.value4 = r.word_a;
  s.value5 = r.word_b;
  s.value6 = r.byte_a;
  s.value7 = r.word_c;
  s.value8 = r.word_d;
  s.value9 = r.word_e;
  s.value10 = r.byte_b;
  s.time_of_day = r.time_of_day;
  return s;
}

bool holds_station_numbers(const StationRecord& r) {
  return r.kind != 0 || r.zone_start != 0 || r.zone_end != 0 || r.position != 0 || r.flag_a != 0 ||
         r.word_a != 0 || r.word_b != 0 || r.word_c != 0 || r.word_d != 0 || r.word_e != 0 ||
         r.byte_a != 0 || r.byte_b != 0 || r.byte_c != 0 || r.byte_d != 0 || r.time_of_day != 0;
}

void pack(StationRecord& r, const SignboardText& board) { r.name = board.text; }

void pack(StationRecord& r, const ProgressiveData& p) {
  r.zone_start = p.start;
  r.zone_end = p.post;
  r.position = p.add;
}

ProgressiveData unpack_progressive(const StationRecord& r) {
  return {r.zone_start, r.zone_end, r.position};
}

void pack(StationRecord& r, const TrainData& t) {
  r.zone_start = t.braked_mass;
  r.zone_end = t.route_length;
  r.position = t.coaches;
}

TrainData unpack_train(const StationRecord& r) { return {r.zone_start, r.zone_end, r.position}; }

void pack(StationRecord& r, const RouteData& route) {
  r.name = route.name;
  r.zone_start = route.backdrop_uno;
  r.position = route.backdrop_due;
  r.zone_end = route.backdrop_tre;
  r.word_a = route.file_mark;
  r.time_of_day = route.check_code;
}

RouteData unpack_route(const StationRecord& r) {
  return {r.name, r.zone_start, r.position, r.zone_end, r.word_a, r.time_of_day};
}

void pack(StationRecord& r, const ScenarioData& s) {
  r.name = s.code;
  r.zone_start = s.repetition_from;
  r.zone_end = s.repetition_to;
  r.position = s.repetition_codes;
  r.word_a = s.sand;
  r.word_c = s.clock_hours;
  r.word_d = s.clock_minutes;
  r.word_e = s.clock_seconds;
}

ScenarioData unpack_scenario(const StationRecord& r) {
  return {r.name, r.zone_start, r.zone_end, r.position, r.word_a, r.word_c, r.word_d, r.word_e};
}

}  // namespace sc
