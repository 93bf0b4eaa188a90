#pragma once

// The line separator a text document's file used, kept beside the editor
// (whose buffer always holds CR LF) and used when the document is saved.
enum class LineFormat { CrLf, Lf, Cr, LineSeparator };
