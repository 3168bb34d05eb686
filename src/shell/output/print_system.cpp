#include "shell/output/print_system.h"

#include <QPrinterInfo>
#include <cups/cups.h>

namespace zel::print_system {

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

bool printerExists(const QString& name)
{
    return !name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull();
}

bool lastRequestAccepted()
{
    // Successful statuses are below IPP_STATUS_REDIRECTION_OTHER_SITE.
    return cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

}  // namespace zel::print_system
