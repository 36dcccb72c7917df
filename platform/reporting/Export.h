#pragma once
#include "Document.h"

#include <QString>

namespace reporting {

// The export formats by their stored number.
enum class ExportFormat { Pdf = 0, Html = 1, Xlsx = 2, Docx = 3, Rtf = 4, Text = 5, Xml = 6 };

// ".pdf", ".htm", ".xlsx", ".docx", ".rtf", ".txt", ".xml".
QString extensionOf(ExportFormat format);

// Writes the document to the file in the format, replacing a file already there. The file is
// written under a temporary name beside it and takes its name only when complete, so a failed
// export never leaves a half-written file. A failure throws Error.
void exportDocument(const Document& document, ExportFormat format, const QString& file);

} // namespace reporting
