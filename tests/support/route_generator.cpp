#include "support/route_generator.h"

#include <cstdarg>
#include <cstdio>

namespace sc {
namespace {

constexpr int32_t kMinute = 60;
constexpr int32_t kHour = 3600;

// Lines joined with CR LF, laid out as the built-in sources lay them out.
class SourceText {
 public:
  void add(const std::string& line) {
    text_ += line;
    text_ += "\r\n";
  }
  __attribute__((format(printf, 2, 3))) void add(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    add(std::string(buffer));
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

void general_section(SourceText& out, int32_t length) {
  int32_t grid_length = length / 50 * 50;
  out.add("[generale]");
  out.add("lunghezza percorso,    %d", length);
  out.add("progressiva chilometrica uno,    0,    %d,    1", grid_length);
  out.add("progressiva chilometrica due,    0,    0,    0");
  out.add("progressiva chilometrica tre,    0,    0,    0");
  out.add("sfondo uno,    80000");
  out.add("sfondo due,    65000");
  out.add("sfondo tre,    1");
  out.add("ripetizione segnali 4 codici,    0    ,0");
}

std::string line_text(const RouteLayout& layout) {
  SourceText out;
  general_section(out, layout.length);
  out.add("[curve]");
  for (const PlannedCurve& c : layout.curves) {
    out.add("curva%c%d,  %d,  %d", c.side, c.curve_class, c.start, c.length);
  }
  out.add("[pendenze]");
  for (const PlannedGradient& g : layout.gradients) {
    out.add("pendenza,  %d,   %d", g.start, g.permille);
  }
  out.add("[montagne]");
  for (const PlannedMountain& m : layout.mountains) {
    out.add("montagna,   %d,  %d,  %d", m.start, m.end, m.type);
  }
  out.add("[cartelli]");
  for (const PlannedBoard& b : layout.boards) {
    out.add("indicatori_vmax,  %d,  %d,  %d,  %d,  0,  ,  ,  ,  0", b.position, b.speed,
            b.speed + 5, b.speed + 5);
  }
  out.add("[indicazioni]");
  for (const PlannedSignboard& s : layout.signboards) {
    out.add("cartello_indicatore,  " + std::to_string(s.position) + ",   " + s.text);
  }
  out.add("[fine]");
  return out.take();
}

void station_line(SourceText& out, const PlannedStation& s) {
  const StationKind& k = *s.kind;
  int32_t hours = s.seconds / kHour;
  int32_t minutes = s.seconds % kHour / kMinute;
  int32_t seconds = s.seconds % kMinute;
  out.add("stazione,%8d,%3d,%5d,%3d,%2d,%2d,%3d,%1d,%1d,%3d,%1d,%1d,%5d,%4d,%2d,%2d, %s",
          s.position, k.type, s.length, k.flag_a, 0, 0, k.word_a, k.word_b, 0, k.word_c, k.word_d,
          k.word_e, k.byte_b, hours, minutes, seconds, s.name.c_str());
}

std::string train_text(const RouteLayout& layout) {
  SourceText out;
  out.add("[generale]");
  out.add("numero vetture,    13");
  out.add("percentuale massa frenata,    60");
  out.add("sabbia,    150");
  out.add("orologio,    14              53            30 ");
  out.add("[aderenze]");
  out.add("aderenza,   0,    100");
  out.add("[vel_limite]");
  for (const PlannedSpeedLimit& v : layout.speed_limits) {
    out.add("velocita,%8d,%6d", v.position, v.speed);
  }
  out.add("[stazioni]");
  for (const PlannedStation& s : layout.stations) station_line(out, s);
  out.add("[rallentamenti]");
  for (const PlannedSlowdown& r : layout.slowdowns) {
    out.add("rallentamento,%8d,%6d,%5d,%2d,%3d,%3d", r.start, r.speed, r.length, r.f_tt, 0, 0);
  }
  out.add("[segnali]");
  for (const PlannedSignal& g : layout.signals) {
    out.add("segnale,%8d,%4d,%2d,%2d,%3d,%2d,%5d,%3d,%1d,%1d, %d", g.position, g.sx, g.s1, g.s2, 0,
            0, 0, 0, 0, 0, g.tempo);
  }
  out.add("[codici]");
  out.add("[fine]");
  return out.take();
}

}  // namespace

GeneratedRoute render_route(const RouteLayout& layout) {
  return GeneratedRoute{line_text(layout), train_text(layout)};
}

GeneratedRoute generate_route(int32_t length_m, uint32_t seed) {
  return render_route(plan_route(length_m, seed));
}

}  // namespace sc
