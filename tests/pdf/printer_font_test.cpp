// Drawing PDF pages where the face is missing: a failure that names the
// face, never a crash. The fonts fontconfig knows are the test's own choice.
#include <filesystem>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "platform/device_error.h"
#include "platform/pdf/pdf_destination.h"
#include "platform/pdf/printed_pdf.h"
#include "platform/pdf/printer_font.h"

namespace {

// A fontconfig configuration holding only `fontFiles`, current while this
// lives; the machine's own comes back afterwards.
class OwnFontConfiguration {
public:
    explicit OwnFontConfiguration(const std::vector<std::string>& fontFiles) : before_(FcConfigReference(nullptr)) {
        FcConfig* own = FcConfigCreate();
        for (const std::string& file : fontFiles)
            FcConfigAppFontAddFile(own, reinterpret_cast<const FcChar8*>(file.c_str()));
        FcConfigSetCurrent(own);  // holds its own reference
        FcConfigDestroy(own);
    }
    ~OwnFontConfiguration() {
        FcConfigSetCurrent(before_);
        FcConfigDestroy(before_);
    }
    OwnFontConfiguration(const OwnFontConfiguration&) = delete;
    OwnFontConfiguration& operator=(const OwnFontConfiguration&) = delete;

private:
    FcConfig* before_;
};

const std::string onePage = "a line\r\n\x0c";
const std::string proportionalFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(PrinterFontTest, WithoutTheFaceThePagesFailWithOneLineNamingIt) {
    struct Case {
        std::vector<std::string> fonts;
        std::string failure;
    };
    std::vector<Case> cases = {
        {{}, "the face DejaVu Sans Mono is not installed: fontconfig finds no font at all"},
    };
    if (std::filesystem::exists(proportionalFace))
        cases.push_back({{proportionalFace},
                         "the face DejaVu Sans Mono is not installed: fontconfig offers DejaVu Sans, which is not "
                         "monospaced"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        const OwnFontConfiguration fonts(c.fonts);
        EXPECT_FALSE(findPrinterFont());
        EXPECT_EQ(searchPrinterFont().failure, c.failure);
        try {
            printedPdf(onePage, Paper::letter);
            ADD_FAILURE() << "pages drawn without a face";
        } catch (const DeviceError& error) {
            EXPECT_EQ(error.number, printerOffLine);
            EXPECT_EQ(error.reason, c.failure);
        }
    }
}

TEST(PrinterFontTest, ThePdfPrinterWithoutTheFaceIsNotOnLineWithItsScreenAsItIs) {
    const OwnFontConfiguration fonts({});
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "quillmoor-font-test.pdf";
    const auto destination = openPdfDestination(path.string(), Paper::letter);
    try {
        destination->write(onePage);
        ADD_FAILURE() << "pages drawn without a face";
    } catch (const DestinationFailure& failure) {
        EXPECT_EQ(failure.error.number, printerOffLine);
        EXPECT_EQ(failure.error.reason, "");  // the screen gets no line of its own
    }
    destination->close();
    std::filesystem::remove(path);
}

TEST(PrinterFontTest, TheMachinesFaceDrawsTheDocument) {
    if (!findPrinterFont()) GTEST_SKIP() << "DejaVu Sans Mono is not installed (fonts-dejavu-core)";
    EXPECT_EQ(searchPrinterFont().failure, "");
    EXPECT_EQ(printedPdf(onePage, Paper::letter).substr(0, 5), "%PDF-");
}

}  // namespace
