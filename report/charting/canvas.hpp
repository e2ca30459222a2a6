#pragma once

#include <cairo.h>

#include <string>

#include "report/chart.hpp"

namespace report {

// A canvas that made no chart: cairo ran out of memory (or of the room of a surface).
struct CanvasFailure {};

// The cairo surface a chart is drawn on, in memory: an image for PNG, a vector surface for SVG
// and PDF, the page white.
class Canvas {
 public:
  explicit Canvas(const ChartFile& file);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  cairo_t* context() const { return context_; }

  // The file's bytes, once the drawing is done. Throws CanvasFailure when cairo failed on the
  // way (out of memory, a write it could not make) or the encoding did.
  std::string finish();

 private:
  ChartFile file_;
  std::string bytes_;
  bool writeFailed_ = false;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* context_ = nullptr;

  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);
  void check() const;
};

}  // namespace report
