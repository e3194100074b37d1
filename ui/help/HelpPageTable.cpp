/*
 * Defines the page table, one entry per page in tab order: object name, window title, background
 * colour, picture and the object names of its five tab spots.
 */
#include "ui/help/HelpPageTable.h"

namespace quorbit {

// General alone has the background qRgb(255, 224, 192), and the other four share qRgb(255, 240,
// 216). In each spots list, the entry at the page's own index names that page's current spot.
const std::array<HelpPageInfo, kHelpPageCount> kHelpPages{{
    {"FormHelp",
     "Quorbit Help (General)",
     qRgb(255, 224, 192),
     Artwork::HelpGeneral,
     {"ImageGeneral1", "Image1", "ImageQuality6", "ImageFile6", "ImagePrint6"}},
    {"FormHelp3",
     "Quorbit Help (Scan Area)",
     qRgb(255, 240, 216),
     Artwork::HelpScanArea,
     {"ImageGeneral5", "ImageScan1", "ImageQuality", "ImageFile5", "ImagePrint5"}},
    {"FormHelp4",
     "Quorbit Help (Quality)",
     qRgb(255, 240, 216),
     Artwork::HelpQuality,
     {"ImageGeneral4", "ImageScan4", "ImageQuality7", "ImageHelpFile", "ImagePrint4"}},
    {"FormHelp5",
     "Quorbit Help (File)",
     qRgb(255, 240, 216),
     Artwork::HelpFile,
     {"ImageGeneral3", "ImageScan3", "ImageQuality3", "ImageFile7", "ImagePrint"}},
    {"FormHelp6",
     "Quorbit Help (Print)",
     qRgb(255, 240, 216),
     Artwork::HelpPrint,
     {"ImageGeneral2", "ImageScan2", "ImageQuality2", "ImageFile2", "ImagePrint7"}},
}};

} // namespace quorbit
