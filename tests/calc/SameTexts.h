#pragma once
// Compares the texts of a calculation field by field, so a failure names
// the one result that differs.

#include "calc/ScanCalculation.h"

#include <gtest/gtest.h>

namespace quorbit {

// `Expected` holds the same fields as ScanOutputs: another calculation's
// outputs, or a test's own record of them.
template <typename Expected> void ExpectSameTexts(const ScanOutputs& o, const Expected& e) {
    EXPECT_EQ(o.TextFileDim, e.TextFileDim);
    EXPECT_EQ(o.TextFileSizeKB, e.TextFileSizeKB);
    EXPECT_EQ(o.TextFileSizeMB, e.TextFileSizeMB);
    EXPECT_EQ(o.LabelFilesize, e.LabelFilesize);
    EXPECT_EQ(o.TextPrintWidth, e.TextPrintWidth);
    EXPECT_EQ(o.TextPrintHeight, e.TextPrintHeight);
    EXPECT_EQ(o.LabelOrientation, e.LabelOrientation);
    EXPECT_EQ(o.LabelHeight2, e.LabelHeight2);
    EXPECT_EQ(o.LabelWidth2, e.LabelWidth2);
    EXPECT_EQ(o.TextPercWidth, e.TextPercWidth);
    EXPECT_EQ(o.TextPercHeight, e.TextPercHeight);
    EXPECT_EQ(o.EmptyTextWidthz, e.EmptyTextWidthz);
    EXPECT_EQ(o.EmptyTextHeightz, e.EmptyTextHeightz);
    EXPECT_EQ(o.Warnings, e.Warnings);
}

} // namespace quorbit
