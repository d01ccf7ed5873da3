// The print system's libraries (cairo for PDF pages, CUPS for print queues), loaded at the
// first print job rather than at start: together with what they pull in (TLS, Kerberos,
// service discovery, pixman) they would cost the program start-up time and memory on every
// run, and most runs never print.
#pragma once

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

namespace plat::print {

// clang-format off
#define ZEM_CAIRO_FUNCTIONS(X)                                                            \
  X(create) X(destroy) X(status) X(scale) X(show_page) X(set_source_rgb) X(set_source)    \
  X(set_line_width) X(set_line_cap) X(set_line_join) X(set_dash) X(rectangle) X(move_to)  \
  X(line_to) X(fill) X(stroke) X(pattern_create_for_surface) X(pattern_set_extend)        \
  X(pattern_destroy) X(recording_surface_create) X(surface_finish) X(surface_status)      \
  X(surface_destroy) X(pdf_surface_create) X(pdf_surface_set_metadata) X(set_font_face)   \
  X(set_font_matrix) X(matrix_init) X(show_glyphs) X(ft_font_face_create_for_ft_face)     \
  X(ft_font_face_set_synthesize)
// clang-format on

// clang-format off
#define ZEM_CUPS_FUNCTIONS(X)                                                              \
  X(GetDests) X(GetDest) X(FreeDests) X(PrintFile) X(GetNamedDest) X(CopyDestInfo)         \
  X(GetDestMediaDefault) X(FreeDestInfo) X(GetOption)
// clang-format on

// Each library's functions by their names without the library's prefix.
#define ZEM_CAIRO_ENTRY(name) decltype(&::cairo_##name) name = nullptr;
#define ZEM_CUPS_ENTRY(name) decltype(&::cups##name) name = nullptr;
struct CairoLib {
  ZEM_CAIRO_FUNCTIONS(ZEM_CAIRO_ENTRY)
};
struct CupsLib {
  ZEM_CUPS_FUNCTIONS(ZEM_CUPS_ENTRY)
};
#undef ZEM_CAIRO_ENTRY
#undef ZEM_CUPS_ENTRY

// The library with every function found, loaded on the first call; null when it is not
// installed or lacks one of them (printing through it then fails as any output error does).
const CairoLib* cairo_lib();
const CupsLib* cups_lib();

}  // namespace plat::print
