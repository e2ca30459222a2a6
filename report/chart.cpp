#include "report/chart.hpp"

#include <plplot.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <utility>

#include "console/run_time_failure.hpp"
#include "report/whole_file.hpp"

namespace report {

namespace {

struct Rgb {
  int r, g, b;
};

// Colour map 0: index 0 the background, 1 the axes and texts, 2 the grid, then the series.
constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kInk{40, 40, 40};
constexpr Rgb kGrid{215, 215, 215};
constexpr Rgb kPalette[] = {
    {31, 119, 180}, {255, 127, 14},  {44, 160, 44},   {214, 39, 40},  {148, 103, 189},
    {140, 86, 75},  {227, 119, 194}, {127, 127, 127}, {188, 189, 34}, {23, 190, 207},
};
constexpr int kInkColor = 1;
constexpr int kGridColor = 2;
constexpr int kFirstSeriesColor = 3;
constexpr int kPaletteSize = int(std::size(kPalette));
// The shades of a fan chart's bands, after the series: the outer band, the inner one, and the
// median's line.
constexpr Rgb kFanShades[] = {{198, 219, 239}, {133, 178, 218}, {8, 69, 148}};
constexpr int kOuterBandColor = kFirstSeriesColor + kPaletteSize;
constexpr int kInnerBandColor = kOuterBandColor + 1;
constexpr int kMedianColor = kOuterBandColor + 2;
constexpr int kColorCount = kMedianColor + 1;

int seriesColor(std::size_t index) {
  return kFirstSeriesColor + int(index % kPaletteSize);
}

// "$1,250", "-$300", "$1.5M": amounts on an axis.
std::string dollars(double value) {
  const double magnitude = std::fabs(value);
  std::string sign = value < 0 ? "-" : "";
  char text[64];
  if (magnitude >= 1e9) {
    std::snprintf(text, sizeof text, "%.4gB", magnitude / 1e9);
  } else if (magnitude >= 1e6) {
    std::snprintf(text, sizeof text, "%.4gM", magnitude / 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.0f", std::floor(magnitude + 0.5));
    const std::string_view digits = text;
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
      grouped += digits[i];
    }
    return sign + "$" + grouped;
  }
  return sign + "$" + text;
}

// "$12.0k": amounts on the axis of a small panel.
void compactDollarLabel(PLINT axis, PLFLT value, char* label, PLINT length, PLPointer) {
  const std::string text =
      axis == PL_Y_AXIS ? barFigureText(value) : std::to_string(std::lround(value));
  std::snprintf(label, std::size_t(length), "%s", text.c_str());
}

void dollarLabel(PLINT axis, PLFLT value, char* label, PLINT length, PLPointer) {
  const std::string text = axis == PL_Y_AXIS ? dollars(value) : std::to_string(std::lround(value));
  std::snprintf(label, std::size_t(length), "%s", text.c_str());
}

const char* deviceOf(ChartFormat format) {
  switch (format) {
    case ChartFormat::Svg:
      return "svgcairo";
    case ChartFormat::Pdf:
      return "pdfcairo";
    case ChartFormat::Png:
      break;
  }
  return "pngcairo";
}

bool deviceAvailable(std::string_view device) {
  constexpr int kMostDevices = 64;
  const char* menus[kMostDevices];
  const char* names[kMostDevices];
  const char** menuList = menus;
  const char** nameList = names;
  int count = kMostDevices;
  plgDevs(&menuList, &nameList, &count);
  return std::find(names, names + count, device) != names + count;
}

struct Range {
  double low = 0;
  double high = 1;

  void include(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  // Room above the highest figure (and below a negative one) so that nothing touches the frame:
  // a share of the range.
  Range padded(double share = 0.06) const {
    const double room = (high - low) * share;
    return {low < 0 ? low - room : low, high + room};
  }
};

// One PLplot session on one output file; PLplot keeps its own state between plinit and plend.
class Plot {
 public:
  Plot(const std::filesystem::path& output, const ChartFile& file) {
    // PLplot asks on the terminal for a device it does not know: a missing cairo driver is
    // a failure of the device instead.
    if (!deviceAvailable(deviceOf(file.format))) {
      throw console::RunTimeFailure(console::failure::kDeviceUnavailable);
    }
    plsdev(deviceOf(file.format));
    plsfnam(output.c_str());
    plspage(0, 0, file.size.width, file.size.height, 0, 0);
    plscmap0n(kColorCount);
    plscol0(0, kBackground.r, kBackground.g, kBackground.b);
    plscol0(kInkColor, kInk.r, kInk.g, kInk.b);
    plscol0(kGridColor, kGrid.r, kGrid.g, kGrid.b);
    for (int i = 0; i < kPaletteSize; ++i) {
      plscol0(kFirstSeriesColor + i, kPalette[i].r, kPalette[i].g, kPalette[i].b);
    }
    for (int i = 0; i < int(std::size(kFanShades)); ++i) {
      plscol0(kOuterBandColor + i, kFanShades[i].r, kFanShades[i].g, kFanShades[i].b);
    }
    plinit();
    pladv(0);
    // PLplot's character height follows the sum of the page's width and height; the margins
    // follow each on its own. Texts as high as on a page of 1200x800 in proportion to the
    // narrower measure, so that they keep to their margins on any page.
    const double width = file.size.width, height = file.size.height;
    plschr(0, std::min(width / 1200, height / 800) / ((width + height) / 2000));
    plslabelfunc(dollarLabel, nullptr);
    plcol0(kInkColor);
  }
  Plot(const Plot&) = delete;
  Plot& operator=(const Plot&) = delete;
  ~Plot() { plend(); }

  // The plotting area, leaving room at the right for a legend (and a second axis).
  void area(double right, double bottom = kBottom) {
    right_ = right;
    bottom_ = bottom;
    plvpor(kLeft, right, bottom, kTop);
  }

  // Frame, grid and ticks: the years below, dollars at the left.
  void axes(double x0, double x1, const Range& y, const char* xLabel, const char* yLabel) {
    plwind(x0, x1, y.low, y.high);
    // Whole years only: a short table would otherwise get ticks between its years.
    const double yearTick = x1 - x0 < 8 ? 1 : 0;
    const PLINT yearSubticks = x1 - x0 < 8 ? 1 : 0;
    plcol0(kGridColor);
    plwidth(0.5);
    plbox("g", yearTick, yearSubticks, "g", 0, 0);
    plcol0(kInkColor);
    plwidth(1);
    plbox("bcnst", yearTick, yearSubticks, "bnstvo", 0, 0);
    if (y.low < 0) pljoin(x0, 0, x1, 0);
    plmtex("b", 3.2, 0.5, 0.5, xLabel);
    yLabelFor(y, yLabel);
  }

  // The label of the dollar axis at the left, clear of its widest tick label.
  void yLabelFor(const Range& y, const char* label) {
    const std::size_t widest =
        std::max(dollars(y.low).size(), dollars(std::max(std::fabs(y.low), y.high)).size());
    plmtex("l", 1.2 + 0.8 * double(widest), 0.5, 0.5, label);
  }

  // Two lines centred over the whole page: what the chart shows, and for whom.
  void title(const std::string& what, const std::string& whom) {
    plvpor(0.02, 0.98, bottom_, kTop);
    plcol0(kInkColor);
    const double scale = currentScale();
    plschr(0, scale * 1.3);
    plmtex("t", 2.6, 0.5, 0.5, what.c_str());
    plschr(0, scale);
    plmtex("t", 1.5, 0.5, 0.5, whom.c_str());
    plvpor(kLeft, right_, bottom_, kTop);
  }

  void line(const std::vector<double>& x, const std::vector<double>& y, int color, double width,
            int style = kSolid) {
    plcol0(color);
    plwidth(width);
    pllsty(style);
    plline(PLINT(x.size()), x.data(), y.data());
    // A single year has no line to draw: its point is marked.
    if (x.size() == 1) plstring(1, x.data(), y.data(), "#(728)");
    pllsty(kSolid);
    plwidth(1);
  }

  void box(double x0, double x1, double y0, double y1, int color) {
    const PLFLT x[] = {x0, x1, x1, x0};
    const PLFLT y[] = {y0, y0, y1, y1};
    plcol0(color);
    plfill(4, x, y);
  }

  // The area between two lines over the same x.
  void band(const std::vector<double>& x, const std::vector<double>& low,
            const std::vector<double>& high, int color) {
    std::vector<PLFLT> px(x.begin(), x.end()), py(high.begin(), high.end());
    px.insert(px.end(), x.rbegin(), x.rend());
    py.insert(py.end(), low.rbegin(), low.rend());
    plcol0(color);
    if (px.size() >= 3) plfill(PLINT(px.size()), px.data(), py.data());
  }

  static constexpr int kSolid = 1;
  static constexpr int kDotted = 2;
  static constexpr int kDashed = 3;

  struct LegendEntry {
    std::string label;
    int color;
    bool line;
    int style = kSolid;
  };
  // At the right of the plotting area, outside it, one entry under the other.
  void legend(const std::vector<LegendEntry>& entries, double offset) {
    legendAt(entries, PL_POSITION_RIGHT | PL_POSITION_OUTSIDE, offset, 0, 0);
  }
  // Below the plotting area, outside it, the entries in `rows` rows.
  void legendBelow(const std::vector<LegendEntry>& entries, double offset, PLINT rows = 1) {
    legendAt(entries, PL_POSITION_BOTTOM | PL_POSITION_OUTSIDE, 0, offset, rows);
  }

  // The text scale now set.
  static double currentScale() {
    PLFLT defaultHeight = 0, height = 0;
    plgchr(&defaultHeight, &height);
    return height / defaultHeight;
  }

  // The plotting area's width and height in millimetres, the unit of PLplot's text sizes.
  static std::pair<double, double> areaMillimetres() {
    PLFLT left = 0, right = 0, bottom = 0, top = 0;
    plgvpd(&left, &right, &bottom, &top);
    PLFLT pageLeft = 0, pageRight = 0, pageBottom = 0, pageTop = 0;
    plgspa(&pageLeft, &pageRight, &pageBottom, &pageTop);
    return {(right - left) * (pageRight - pageLeft), (top - bottom) * (pageTop - pageBottom)};
  }

 private:
  static constexpr double kLeft = 0.15;
  static constexpr double kBottom = 0.12;
  static constexpr double kTop = 0.85;

  double right_ = 0.75;
  double bottom_ = kBottom;

  void legendAt(const std::vector<LegendEntry>& entries, PLINT position, double x, double y,
                PLINT rows) {
    const std::size_t n = entries.size();
    std::vector<PLINT> options(n), colors(n), lineStyles(n), symbolColors(n), symbolNumbers(n, 0),
        boxColors(n), boxPatterns(n, 0), textColors(n, kInkColor);
    std::vector<PLFLT> boxScales(n, 0.8), boxWidths(n, 1), lineWidths(n, 2.5), symbolScales(n, 1);
    std::vector<const char*> texts(n), symbols(n, "");
    for (std::size_t i = 0; i < n; ++i) {
      options[i] = entries[i].line ? PL_LEGEND_LINE : PL_LEGEND_COLOR_BOX;
      colors[i] = boxColors[i] = symbolColors[i] = entries[i].color;
      lineStyles[i] = entries[i].style;
      texts[i] = entries[i].label.c_str();
    }
    PLFLT width = 0, height = 0;
    // The legend's text scale is one of the default height, not of the one set.
    pllegend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX, position, x, y, 0.05,
             0, kInkColor, 1, rows, rows > 0 ? (PLINT(n) + rows - 1) / rows : 0, PLINT(n),
             options.data(), 0.8, 0.8 * currentScale(), 2.0, 0, textColors.data(), texts.data(),
             boxColors.data(), boxPatterns.data(), boxScales.data(), boxWidths.data(),
             colors.data(), lineStyles.data(), lineWidths.data(), symbolColors.data(),
             symbolScales.data(), symbolNumbers.data(), symbols.data());
  }
};

// Draws into a temporary that replaces the file only once the chart is complete.
template <typename Draw>
void drawWhole(const ChartFile& file, Draw draw) {
  writeWhole(file.path, [&](const std::filesystem::path& temporary) {
    Plot plot(temporary, file);
    draw(plot);
  });
}

double firstOf(const std::vector<double>& x) {
  return x.empty() ? 0 : x.front();
}
double lastOf(const std::vector<double>& x) {
  return x.empty() ? 1 : x.back();
}

}  // namespace

std::string barFigureText(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude < 1e4) return dollars(value);
  constexpr std::pair<double, const char*> kUnits[] = {
      {1e3, "k"}, {1e6, "M"}, {1e9, "B"}, {1e12, "T"}};
  // Below 999.5 three significant digits never round up to an exponent.
  const auto* unit = std::find_if(std::begin(kUnits), std::end(kUnits) - 1,
                                  [&](const auto& u) { return magnitude / u.first < 999.5; });
  char text[64];
  std::snprintf(text, sizeof text, "%s$%.3g%s", value < 0 ? "-" : "", magnitude / unit->first,
                unit->second);
  return text;
}

std::optional<ChartFormat> chartFormatOf(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (extension == ".png") return ChartFormat::Png;
  if (extension == ".svg") return ChartFormat::Svg;
  if (extension == ".pdf") return ChartFormat::Pdf;
  return std::nullopt;
}

void drawPayoutChart(const ChartFile& file, const std::string& title, const std::string& subtitle,
                     const std::vector<double>& years, const std::vector<Series>& sources,
                     const Series& total, const std::vector<Series>& balances) {
  Range income, balance;
  for (std::size_t i = 0; i < years.size(); ++i) {
    double above = 0, below = 0;
    for (const Series& source : sources) {
      (source.values[i] < 0 ? below : above) += source.values[i];
    }
    income.include(above);
    income.include(below);
    income.include(total.values[i]);
    for (const Series& line : balances) balance.include(line.values[i]);
  }
  const double x0 = firstOf(years) - 0.6, x1 = lastOf(years) + 0.6;
  drawWhole(file, [&](Plot& plot) {
    plot.area(0.63);
    plot.axes(x0, x1, income.padded(), "Year", "Monthly income");
    for (std::size_t i = 0; i < years.size(); ++i) {
      double above = 0, below = 0;
      for (std::size_t s = 0; s < sources.size(); ++s) {
        const double value = sources[s].values[i];
        double& base = value < 0 ? below : above;
        plot.box(years[i] - 0.4, years[i] + 0.4, base, base + value, seriesColor(s));
        base += value;
      }
    }
    plot.line(years, total.values, kInkColor, 2.5);
    // The balances on a scale of their own, at the right.
    const Range right = balance.padded();
    plwind(x0, x1, right.low, right.high);
    plcol0(kInkColor);
    plbox("", 0, 0, "cmstvo", 0, 0);
    plmtex("r", 7.6, 0.5, 0.5, "Balance at the end of the year (dashed)");
    for (std::size_t s = 0; s < balances.size(); ++s) {
      plot.line(years, balances[s].values, seriesColor(sources.size() + s), 3.0, Plot::kDashed);
    }
    plot.title(title, subtitle);
    std::vector<Plot::LegendEntry> entries;
    for (std::size_t s = 0; s < sources.size(); ++s) {
      entries.push_back({sources[s].label, seriesColor(s), false});
    }
    entries.push_back({total.label, kInkColor, true});
    for (std::size_t s = 0; s < balances.size(); ++s) {
      entries.push_back({balances[s].label, seriesColor(sources.size() + s), true, Plot::kDashed});
    }
    plot.legend(entries, 0.3);
  });
}

void drawComparisonChart(const ChartFile& file, const std::string& title,
                         const std::string& subtitle, const std::vector<double>& years,
                         const std::vector<Series>& lines) {
  Range range;
  for (const Series& line : lines) {
    for (double value : line.values) range.include(value);
  }
  drawWhole(file, [&](Plot& plot) {
    plot.area(0.74);
    plot.axes(firstOf(years) - 0.5, lastOf(years) + 0.5, range.padded(), "Year", "Monthly total");
    std::vector<Plot::LegendEntry> entries;
    for (std::size_t s = 0; s < lines.size(); ++s) {
      const std::vector<double> x(years.begin(), years.begin() + long(lines[s].values.size()));
      const int color = seriesColor(lines[s].colour.value_or(s));
      plot.line(x, lines[s].values, color, 2.5);
      entries.push_back({lines[s].label, color, true});
    }
    plot.title(title, subtitle);
    plot.legend(entries, 0.03);
  });
}

void drawGroupedBarChart(const ChartFile& file, const std::string& title,
                         const std::string& subtitle, const std::vector<std::string>& groups,
                         const std::vector<Series>& bars) {
  Range range;
  for (const Series& series : bars) {
    for (double value : series.values) range.include(value);
  }
  // Each group takes most of its unit of the x axis, each bar most of its slot in the group.
  constexpr double kGroupWidth = 0.9, kBarShare = 0.9;
  const double slot = kGroupWidth / double(std::max<std::size_t>(bars.size(), 1));
  const double groupCount = double(std::max<std::size_t>(groups.size(), 1));
  std::vector<std::vector<std::string>> figures;
  for (const Series& series : bars) {
    figures.emplace_back();
    for (std::size_t g = 0; g < groups.size(); ++g) {
      figures.back().push_back(barFigureText(series.values[g]));
    }
  }
  drawWhole(file, [&](Plot& plot) {
    plot.area(0.96, 0.2);
    const double normalText = Plot::currentScale();
    const auto [areaWidth, areaHeight] = Plot::areaMillimetres();
    // The figures a little smaller than the other texts, and smaller still where the widest
    // would be wider than its slot: a figure never runs into its neighbour or the frame.
    // PLplot has no public measure of a text; a character of these figures is at most about
    // 0.85 of the character height wide.
    std::size_t longest = 0;
    for (const auto& row : figures) {
      for (const std::string& figure : row) longest = std::max(longest, figure.size());
    }
    plschr(0, normalText * 0.8);
    PLFLT defaultHeight = 0, figureHeight = 0;
    plgchr(&defaultHeight, &figureHeight);
    const double widest = 0.85 * figureHeight * double(longest);
    const double slotWidth = areaWidth * slot / groupCount;
    const double fit = widest > 0 ? std::min(1.0, 0.95 * slotWidth / widest) : 1.0;
    figureHeight *= fit;
    // Room beyond the longest bar for a gap and its figure, as a share of the range: the
    // share c of the padded range is c / (1 - c) of the range itself.
    constexpr double kGap = 0.012;
    const double figureShare = figureHeight / areaHeight;
    const double beyond = kGap + 1.3 * figureShare;
    const Range y = range.padded(std::max(0.06, beyond / (1 - beyond)));
    plwind(-0.5, groupCount - 0.5, y.low, y.high);
    plschr(0, normalText);
    plcol0(kGridColor);
    plbox("", 0, 0, "g", 0, 0);
    const auto slotLeft = [&](std::size_t g, std::size_t s) {
      return double(g) - kGroupWidth / 2 + double(s) * slot;
    };
    const double barMargin = slot * (1 - kBarShare) / 2;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      for (std::size_t s = 0; s < bars.size(); ++s) {
        plot.box(slotLeft(g, s) + barMargin, slotLeft(g, s) + slot - barMargin, 0,
                 bars[s].values[g], seriesColor(s));
      }
    }
    // Each figure just beyond the end of its bar, once every bar is drawn.
    plcol0(kInkColor);
    plschr(0, normalText * 0.8 * fit);
    const double gap = (y.high - y.low) * kGap;
    const double middle = (y.high - y.low) * figureShare / 2;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      for (std::size_t s = 0; s < bars.size(); ++s) {
        const double value = bars[s].values[g];
        plptex(slotLeft(g, s) + slot / 2, value < 0 ? value - gap - middle : value + gap + middle,
               1, 0, 0.5, figures[s][g].c_str());
      }
    }
    plschr(0, normalText);
    plcol0(kInkColor);
    plbox("bc", 0, 0, "bcnstvo", 0, 0);
    pljoin(-0.5, 0, groupCount - 0.5, 0);
    for (std::size_t g = 0; g < groups.size(); ++g) {
      plmtex("b", 1.5, (double(g) + 0.5) / groupCount, 0.5, groups[g].c_str());
    }
    plot.yLabelFor(y, "Amount");
    plot.title(title, subtitle);
    std::vector<Plot::LegendEntry> entries;
    for (std::size_t s = 0; s < bars.size(); ++s) {
      entries.push_back({bars[s].label, seriesColor(s), false});
    }
    plot.legendBelow(entries, 0.14);
  });
}

void drawFanChart(const ChartFile& file, const std::string& title, const std::string& subtitle,
                  const std::vector<FanPanel>& panels) {
  Range range;
  for (const FanPanel& panel : panels) {
    for (const auto* values : {&panel.p10, &panel.p90, &panel.plan}) {
      for (double value : *values) range.include(value);
    }
    if (panel.floor) range.include(*panel.floor);
  }
  const Range y = range.padded();
  const std::size_t count = std::max<std::size_t>(panels.size(), 1);
  const std::size_t columns = count == 1 ? 1 : count <= 4 ? 2 : 3;
  const std::size_t rows = (count + columns - 1) / columns;
  const bool single = count == 1;
  const auto lines = [](Plot& plot, const FanPanel& panel, double scale) {
    plot.band(panel.years, panel.p10, panel.p90, kOuterBandColor);
    plot.band(panel.years, panel.p25, panel.p75, kInnerBandColor);
    plot.line(panel.years, panel.p50, kMedianColor, 2.5 * scale);
    plot.line(panel.years, panel.plan, seriesColor(1), 2.5 * scale, Plot::kDashed);
    if (panel.floor) {
      const std::vector<double> floor(panel.years.size(), *panel.floor);
      plot.line(panel.years, floor, seriesColor(3), 2 * scale, Plot::kDotted);
    }
  };
  drawWhole(file, [&](Plot& plot) {
    const double normalText = Plot::currentScale();
    if (single) {
      const FanPanel& panel = panels.front();
      plot.area(0.95, 0.27);
      plot.axes(firstOf(panel.years) - 0.5, lastOf(panel.years) + 0.5, y, "Year",
                "Monthly total in first-year dollars");
      lines(plot, panel, 1);
      // The grid and frame again, over the shading.
      plcol0(kInkColor);
      plbox("bc", 0, 0, "bc", 0, 0);
    } else {
      plot.area(0.97, 0.2);
      // The panels share one scale, so that their fans compare at a glance.
      constexpr double kLeft = 0.08, kRight = 0.97, kBottom = 0.2, kTop = 0.84;
      constexpr double kGapX = 0.07, kGapY = 0.08;
      plslabelfunc(compactDollarLabel, nullptr);
      const double width = (kRight - kLeft - kGapX * double(columns - 1)) / double(columns);
      const double height = (kTop - kBottom - kGapY * double(rows - 1)) / double(rows);
      for (std::size_t p = 0; p < panels.size(); ++p) {
        const FanPanel& panel = panels[p];
        const double left = kLeft + double(p % columns) * (width + kGapX);
        const double top = kTop - double(p / columns) * (height + kGapY);
        plvpor(left, left + width, top - height, top);
        plschr(0, normalText * 0.6);
        plwind(firstOf(panel.years) - 0.5, lastOf(panel.years) + 0.5, y.low, y.high);
        plcol0(kGridColor);
        plwidth(0.5);
        plbox("g", 0, 0, "g", 0, 0);
        lines(plot, panel, 0.7);
        plcol0(kInkColor);
        plwidth(1);
        plbox("bcnst", 0, 0, "bcnstvo", 0, 0);
        plmtex("t", 0.8, 0.5, 0.5, panel.title.c_str());
        plschr(0, normalText);
      }
    }
    plot.title(title, subtitle);
    const std::vector<Plot::LegendEntry> entries{
        {"10th-90th percentile", kOuterBandColor, false},
        {"25th-75th percentile", kInnerBandColor, false},
        {"Median", kMedianColor, true},
        {"Own plan", seriesColor(1), true, Plot::kDashed},
        {"Floor", seriesColor(3), true, Plot::kDotted},
    };
    if (!single) plschr(0, normalText * 0.8);
    plot.legendBelow(entries, single ? 0.2 : 0.06, 2);
  });
}

}  // namespace report
