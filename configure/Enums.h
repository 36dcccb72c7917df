#pragma once

namespace configure {

// The pages of the company defaults window; the value is also the number in the page's tree
// key ("C" + value).
enum WhichFrame : int {
    eFQuGeneral = 0,
    eFQuAutoNum = 1,
    eFQuCustomer = 2,
    eFQuItem = 3,
    eFQuFinancial = 4,
    eFQuCreditCheck = 5,
    eFQuMiscOptions = 6,
    eFTrSettings = 7,
    eFTrWMSOptions = 8,
    eFRpPickingSlip = 9,
    eFRpConfirmation = 10,
    eFQuBackOrder = 11,
    eFQuOptFields = 12,
};
constexpr int kFrameCount = 13;

// The list the option list editor edits.
enum WhichOption : int {
    eQuoteStatus = 0,
    eReason = 1,
    eQuoteType = 2,
    eQuoteConfid = 3,
    eNewOption = 4,
    eNoOption = 5,
};

} // namespace configure
