// Placeholder bodies so that the program links while the tip files are
// written; replaced by tips/tip_file.cpp.
#include "tips/tip_file.h"

void chooseTipFile(Platform&, std::string& fileName) { fileName = "GENERIC.TIP"; }
std::string readTipRecord(SessionState&, Platform&, int) { return std::string(tipRecordSize, ' '); }
