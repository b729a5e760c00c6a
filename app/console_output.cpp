#include "app/console_output.h"

#include "model/printable_text.h"

void printConsoleLine(const QString& line, FILE* stream)
{
    std::fprintf(stream, "%s\n", printableText(line).toLocal8Bit().constData());
    std::fflush(stream);
}
