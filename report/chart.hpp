#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace report {

enum class ChartFormat { Png, Svg, Pdf };

// By the file's extension, in either case; none for any other.
std::optional<ChartFormat> chartFormatOf(const std::filesystem::path& path);

// "$5,000", "$214k", "$1.81M": a figure written on a bar, whole dollars below $10,000, three
// significant digits above.
std::string barFigureText(double value);

// Pixels for PNG, points for SVG and PDF.
struct ChartSize {
  int width = 1200;
  int height = 800;
};

struct Series {
  std::string label;
  std::vector<double> values;  // one per point of the x axis
  // Its place in the palette, so that a series keeps its colour from chart to chart; by its
  // place in the chart when none.
  std::optional<std::size_t> colour;
};

struct ChartFile {
  std::filesystem::path path;
  ChartFormat format = ChartFormat::Png;
  ChartSize size;
};

// The monthly income by source, stacked per year, the monthly total as a line, and the year-end
// balances as lines on a second axis at the right.
void drawPayoutChart(const ChartFile& file, const std::string& title, const std::string& subtitle,
                     const std::vector<double>& years, const std::vector<Series>& sources,
                     const Series& total, const std::vector<Series>& balances);

// One line per series over the years.
void drawComparisonChart(const ChartFile& file, const std::string& title,
                         const std::string& subtitle, const std::vector<double>& years,
                         const std::vector<Series>& lines);

// Groups of bars, one group per label, one bar of each series in each group.
void drawGroupedBarChart(const ChartFile& file, const std::string& title,
                         const std::string& subtitle, const std::vector<std::string>& groups,
                         const std::vector<Series>& bars);

// One fan of percentiles over the years: the 10-90 and 25-75 bands shaded, the median, the
// household's own plan and the floor as lines.
struct FanPanel {
  std::string title;
  std::vector<double> years;
  std::vector<double> p10, p25, p50, p75, p90;
  std::vector<double> plan;
  std::optional<double> floor;
};

// One panel, or a grid of small ones.
void drawFanChart(const ChartFile& file, const std::string& title, const std::string& subtitle,
                  const std::vector<FanPanel>& panels);

}  // namespace report
