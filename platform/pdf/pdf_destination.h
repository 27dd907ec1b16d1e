// platform/pdf/pdf_destination.h: printing into a PDF file.
#pragma once

#include <memory>
#include <string>

#include "platform/pdf/page_geometry.h"
#include "platform/printer_destination.h"

// A destination that renders the printer's bytes as the pages of the PDF file
// at `path`, on sheets of `paper`. The file is created at the first write of
// a job, which fails with printerOffLine when it cannot be; a write or the
// finish whose bytes the file cannot take fails with printerOutOfPaper for a
// full disk, printerFault otherwise. Every failure keeps the document: the
// retry goes on from the first byte the file lacks, so the finished file is
// the one a run without the failure makes. The file is a complete PDF once the
// job is finished, and the next job starts the file afresh.
class PdfFileDestination : public PrinterDestination {
public:
    // The pages drawn into the file since the job began.
    virtual int pagesDrawn() const = 0;
};

std::unique_ptr<PdfFileDestination> openPdfDestination(const std::string& path, Paper paper);
