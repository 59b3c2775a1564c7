// Line-art pictograms shared by the buttons and icons. Each draws centred on
// (cx, cy) inside a box of side `size`, in the cairo source colour already set.
#pragma once

#include <cairo.h>

void glyphShuffle(cairo_t* cr, double cx, double cy, double size);
void glyphGetBack(cairo_t* cr, double cx, double cy, double size);
void glyphExchange(cairo_t* cr, double cx, double cy, double size);
void glyphPlay(cairo_t* cr, double cx, double cy, double size);
void glyphPass(cairo_t* cr, double cx, double cy, double size);
void glyphMenu(cairo_t* cr, double cx, double cy, double size);
void glyphPerson(cairo_t* cr, double cx, double cy, double size);
void glyphComputer(cairo_t* cr, double cx, double cy, double size);
void glyphHome(cairo_t* cr, double cx, double cy, double size);
void glyphPlus(cairo_t* cr, double cx, double cy, double size);
void glyphMinus(cairo_t* cr, double cx, double cy, double size);
void glyphCheck(cairo_t* cr, double cx, double cy, double size);
