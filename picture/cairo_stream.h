#pragma once
// What the cairo writers share: the bytes of a stream collected in memory, and the check that
// turns a cairo failure into the export error the user is shown.

#include <cairo.h>

#include <string>

#include "picture/raster.h"

namespace picture {

// A cairo write function's closure: appends every piece to a string.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length);

// Throws TExportError "cairo error: <cairo's description>" unless status is success.
void CheckCairo(cairo_status_t status);

// Makes a vector surface that writes its document through write, closure, of width x height points.
using TVectorSurfaceMaker = cairo_surface_t* (*)(cairo_write_func_t write, void* closure,
                                                 double width, double height);

// The document of a vector surface made by make and set up by prepare: white under the quiet zone
// and the symbol, the dark modules of modules (one pixel a module) as one path filled once, each
// module unit points a side.
std::string VectorDocument(TVectorSurfaceMaker make, void (*prepare)(cairo_surface_t*),
                           const TRaster& modules, double unit);

}  // namespace picture
