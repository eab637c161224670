// The print module's entry point: the program loads this module at its first print.

#include "qt_printer_service.h"

extern "C" Q_DECL_EXPORT forms::PrinterService *tolvek_create_printer_service(const forms::ClosingStepSink *steps)
{
    return new forms::QtPrinterService(steps ? *steps : forms::ClosingStepSink());
}
