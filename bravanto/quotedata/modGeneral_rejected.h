#pragma once
// The questions asked before a quote is set to the rejected status, wherever it is set.

namespace modGeneral {

enum class RejectAnswer {
    Rejected,   // confirmed, and reasons exist to choose from
    Kept,       // not confirmed: the quote keeps its status
    AddReasons, // confirmed, but the company has no reasons and the user wants to add one now
};

// Asks whether the quote has been rejected and, when the company has no rejected-quote
// reasons, whether to add one now (the caller opens the list; the quote keeps its status).
RejectAnswer Confirm_QuoteRejected();

} // namespace modGeneral
