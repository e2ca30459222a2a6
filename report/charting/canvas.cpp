#include "report/charting/canvas.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <new>

#include "report/charting/png_encoding.hpp"

namespace report {

Canvas::Canvas(const ChartFile& file) : file_(file) {
  const double width = file.size.width, height = file.size.height;
  switch (file.format) {
    case ChartFormat::Png:
      surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, file.size.width, file.size.height);
      break;
    case ChartFormat::Svg:
      surface_ = cairo_svg_surface_create_for_stream(write, this, width, height);
      break;
    case ChartFormat::Pdf:
      surface_ = cairo_pdf_surface_create_for_stream(write, this, width, height);
      break;
  }
  context_ = cairo_create(surface_);
  check();
  cairo_set_source_rgb(context_, 1, 1, 1);
  cairo_paint(context_);
}

Canvas::~Canvas() {
  cairo_destroy(context_);
  cairo_surface_destroy(surface_);
}

cairo_status_t Canvas::write(void* closure, const unsigned char* data, unsigned int length) {
  Canvas& canvas = *static_cast<Canvas*>(closure);
  try {
    canvas.bytes_.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    canvas.writeFailed_ = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

// cairo keeps a failure to itself, in the status of the surface and the context.
void Canvas::check() const {
  if (writeFailed_ || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS ||
      cairo_status(context_) != CAIRO_STATUS_SUCCESS) {
    throw CanvasFailure{};
  }
}

std::string Canvas::finish() {
  check();
  cairo_surface_flush(surface_);
  if (file_.format == ChartFormat::Png) {
    if (!encodePng(cairo_image_surface_get_data(surface_), file_.size.width, file_.size.height,
                   cairo_image_surface_get_stride(surface_), bytes_)) {
      throw CanvasFailure{};
    }
  } else {
    cairo_surface_finish(surface_);
  }
  check();
  return std::move(bytes_);
}

}  // namespace report
