#pragma once

#include <QString>

class QPagedPaintDevice;

namespace tarvik {

struct Worksheet;

// Lays `sheet` out on A4 pages of `device`, a PDF writer or a printer, in
// black on white with Liberation fonts: the title line, the numbered program
// (long lines wrap, long programs go on over pages), the check's report or the
// flowchart scaled to fit, the trace table (its header again on each page) and
// the questions.
void paint_worksheet(const Worksheet& sheet, QPagedPaintDevice& device);

// The sheet as the bytes of a PDF with its fonts embedded.
QByteArray worksheet_pdf(const Worksheet& sheet);

} // namespace tarvik
