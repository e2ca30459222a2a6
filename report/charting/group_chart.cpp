#include <algorithm>
#include <string>
#include <vector>

#include "report/charting/chart_text.hpp"
#include "report/charting/drawings.hpp"

namespace report {

void drawGroupChart(Plot& plot, const GroupChart& chart) {
  Range range;
  std::size_t longest = 0;
  for (const Series& series : chart.bars) {
    for (double value : series.values) {
      range.include(value);
      longest = std::max(longest, moneyText(value).size());
    }
  }
  std::vector<LegendEntry> entries;
  for (const Series& series : chart.bars) entries.push_back({series.label, series.colour});

  const double text = plot.textHeight();
  Margins margins;
  margins.top = plot.titlesHeight();
  // The widest label of the padded range, guessed before the padding is known.
  double labels = 0;
  for (double value : {range.low * 1.3, range.high * 1.3}) {
    labels = std::max(labels, plot.textWidth(moneyText(value), 0.9));
  }
  margins.left = 2.9 * text + labels;
  margins.right = 1.6 * text;
  plot.area(margins);
  const bool notes = !chart.groupNotes.empty();
  const double groupLines = notes ? 2.3 : 1.2;
  const double legendTop = (groupLines + 1.0) * text;
  margins.bottom = legendTop + plot.legendHeight(entries) + 0.8 * text;
  plot.area(margins);

  // Each group takes most of its unit of the x axis, each bar most of its slot in the group.
  constexpr double kGroupWidth = 0.86, kBarShare = 0.88;
  const double groups = double(std::max<std::size_t>(chart.groups.size(), 1));
  const double slot = kGroupWidth / double(std::max<std::size_t>(chart.bars.size(), 1));
  // The figures smaller than the other texts, and smaller still where the widest would be
  // wider than its slot: a figure never runs into its neighbour.
  const double slotWidth = plot.areaWidth() * slot / groups;
  const double widest = plot.textWidth(std::string(longest, '0'), 0.8);
  const double figureSize = 0.8 * std::min(1.0, 0.95 * slotWidth / std::max(widest, 1.0));
  // Room beyond the longest bar for a gap and its figure, as a share of the range: the share c
  // of the padded range is c / (1 - c) of the range itself.
  const double beyond = (0.4 + 1.3 * figureSize) * text / plot.areaHeight();
  const Range shown = range.padded(std::max(0.06, beyond / (1 - beyond)));
  plot.window(-0.5, groups - 0.5, shown.low, shown.high);
  plot.moneyGrid();
  const auto slotLeft = [&](std::size_t g, std::size_t s) {
    return double(g) - kGroupWidth / 2 + double(s) * slot;
  };
  const double margin = slot * (1 - kBarShare) / 2;
  const double gap = (shown.high - shown.low) * (0.3 * text / plot.areaHeight());
  const double middle = (shown.high - shown.low) * (0.5 * figureSize * text / plot.areaHeight());
  for (std::size_t g = 0; g < chart.groups.size(); ++g) {
    for (std::size_t s = 0; s < chart.bars.size(); ++s) {
      const double value = g < chart.bars[s].values.size() ? chart.bars[s].values[g] : 0;
      plot.box(slotLeft(g, s) + margin, slotLeft(g, s) + slot - margin, 0, value,
               chart.bars[s].colour);
      // The figure just beyond the end of its bar; one too small to read is left out (the axis
      // still tells).
      if (figureSize * text >= 7) {
        plot.textAt(slotLeft(g, s) + slot / 2,
                    value < 0 ? value - gap - middle : value + gap + middle, 0.5, moneyText(value),
                    figureSize);
      }
    }
  }
  if (shown.low < 0) {
    plot.line({-0.5, groups - 0.5}, {0, 0}, colours::kBlack, 1, Stroke::Solid, false);
  }
  plot.moneyAxis(Axis::Left);
  plot.frame();
  for (std::size_t g = 0; g < chart.groups.size(); ++g) {
    const double at = (double(g) + 0.5) / groups;
    plot.edgeText("b", 1.4, at, 0.5, chart.groups[g]);
    if (notes && g < chart.groupNotes.size()) {
      plot.edgeText("b", 2.5, at, 0.5, chart.groupNotes[g], 0.8);
    }
  }
  const std::string valueTitle = withUnit(chart.valueTitle, chart.unit);
  plot.edgeText("l", (labels + 1.4 * text) / text, 0.5, 0.5, valueTitle,
                plot.fitted(valueTitle, 1, plot.areaHeight()));
  plot.titles(chart.title, chart.subtitle);
  plot.legend(entries, legendTop);
}

}  // namespace report
