/*
 * Each help page's text is a raw string literal, so the quotes inside its HTML need no escaping.
 * kHelpTopics pairs each text with its tab title, in tab order, and callers find a page by its
 * index into that array. The markup is kept to a few tags: h1, p, b, table/tr/td and one inline
 * margin style. Every literal begins with the line break that follows its opening delimiter.
 */
#pragma once
// The words of the five help pages as simple HTML, in plain C++ so that every
// front end (the window, its artwork generator, the web page) shows the same.
// "<!--shot-->" marks where a picture of the main window floats in.

#include <array>
#include <string_view>

namespace quorbit {

namespace help_html {

// Unlike the other four pages, General has no "<!--shot-->" marker. Its steps are a two-column
// table with the number in the first cell, and the paragraph after the table carries a small top
// margin to set it apart.
inline constexpr const char* kHelpGeneral = R"(
<h1>Welcome to Quorbit</h1>
<p>Quorbit helps you choose the best scanner settings for a print job,
before you scan anything.</p>
<p>Careless scanning makes very large files: a resolution or an image depth
higher than the job needs can turn one photograph into hundreds of megabytes.
So it pays to get the <b>scan resolution</b> and the <b>image depth</b> right,
and Quorbit tells you in advance how large the file will be.</p>
<p><b>How to use it</b></p>
<table>
<tr><td>1.</td><td>Choose millimetres or inches, and enter the width and height to scan.</td></tr>
<tr><td>2.</td><td>Pick the scan resolution, the image depth and the minimum print resolution.</td></tr>
<tr><td>3.</td><td>Press <b>Enter</b>: Quorbit shows the file size, the size in pixels and the
largest print.</td></tr>
</table>
<p style="margin-top: 6px">A click into an entry box, or a change of units, resolution, image
depth or paper size, blanks the results that it makes out of date. Typing in a
box blanks nothing: press <b>Enter</b> to calculate afresh.</p>
<p>Click the tabs above for help on each part of the window.</p>
)";

// The marker sits at the very start of the first paragraph, so the picture floats in beside the
// first step.
inline constexpr const char* kHelpScanArea = R"(
<h1>Scan Area</h1>
<p><!--shot--><b>1. Choose the units first.</b> Click <b>Millimetres</b> or
<b>Inches</b>. The units apply to the scan area and to the print size.</p>
<p><b>2. Measure the item</b> that you want to scan: the photograph, drawing or
page, or just the part of it that you need.</p>
<p><b>3. Enter its width and height</b> in the two Scan Area boxes.</p>
<p>This is the same area that you will later mark out in your scanner's own
software or TWAIN dialogue before you scan, so measure just what you mean to
scan.</p>
)";

// The depth table puts the depth in a bold first cell and its use in the second, one row for each
// of the six depths.
inline constexpr const char* kHelpQuality = R"(
<h1>Quality</h1>
<p><!--shot--><b>Scan resolution (dpi).</b> The resolution in dots per inch decides
how sharp the scan is. But the highest setting your scanner offers may give a
huge file, and detail that the print or the screen cannot show is simply
wasted.</p>
<p><b>Image depth (bits).</b> The number of bits per pixel drives the file size
too. The depths on offer:</p>
<table>
<tr><td><b>1 bit</b></td><td>line art only (the smallest file)</td></tr>
<tr><td><b>4 bit</b></td><td>16-level greyscale</td></tr>
<tr><td><b>8 bit</b></td><td>256-level greyscale, or low-quality colour</td></tr>
<tr><td><b>24 bit</b></td><td>RGB colour, 8 bits per channel</td></tr>
<tr><td><b>32 bit</b></td><td>CMYK colour, 8 bits per channel</td></tr>
<tr><td><b>48 bit</b></td><td>RGB colour, 16 bits per channel</td></tr>
</table>
)";

// The File page explains the results and what to do after a change, without any table.
inline constexpr const char* kHelpFile = R"(
<h1>File</h1>
<p><!--shot-->Quorbit estimates how large the scanned file will be, in
kilobytes (<b>KB</b>) and megabytes (<b>MB</b>), and gives the image's size in
pixels, width by height.</p>
<p>A large file is flagged: the line above the boxes then warns you, in place
of the words File size.</p>
<p>After you change the scan area, the scan resolution or the image depth,
press <b>Enter</b> again to see the new figures.</p>
)";

// The halftone example is the rule worked through: 1.5 × 133 lpi = 199.5, which is given as 200
// dpi.
inline constexpr const char* kHelpPrint = R"(
<h1>Print</h1>
<p><!--shot--><b>Minimum print resolution.</b> Choose it to suit the output
device: printer, screen or imagesetter.</p>
<p>For photographs on a high-quality ink-jet printer, about <b>300 dpi</b> is a
good start, even where the printer claims more.</p>
<p>For halftone output, a rule of thumb is 1.5 times the screen ruling:
<b>200 dpi</b> for a 133 lines-per-inch screen.</p>
<p><b>Maximum print size.</b> Press <b>Enter</b> to see the largest print the
scan supports, in your units and as a percentage of an A4 or A3 sheet. If that
is much larger or smaller than you need, change the scan resolution.</p>
)";

} // namespace help_html

// Both members view string literals with static storage, so the array of topics can be constexpr
// and holds no text of its own.
struct HelpTopic {
    std::string_view title; // the part of the window the page explains
    // The view runs up to the literal's terminating null, and HelpHtml reads it through data()
    // relying on that null.
    std::string_view html;
};

// Index 0 = General ... 4 = Print, the order of the help windows' tabs.
inline constexpr std::array<HelpTopic, 5> kHelpTopics{{
    {"General", help_html::kHelpGeneral},
    {"Scan Area", help_html::kHelpScanArea},
    {"Quality", help_html::kHelpQuality},
    {"File", help_html::kHelpFile},
    {"Print", help_html::kHelpPrint},
}};

} // namespace quorbit
