#pragma once
// What the plug-in makes of every report preview while it is loaded: Chinese captions and hints, the
// buttons it hides, its zoom list, and for a bank-side payment voucher the button "缴费（网银支付）" that
// pays the voucher through online banking instead of at a bank counter.

namespace report {
class TfrxPreviewForm;
}

namespace velquor {

// The preview's creation step (installed as the report pack's creation hook).
void SetUpPreviewForm(report::TfrxPreviewForm& preview);

// "缴费（网银支付）": opens the bank's payment page with the voucher's signed request, tells the calling
// view that the user chose online payment and closes the preview; a merchant without a key signs with an
// empty one. A failed signature, or a payment address that is not a web address (the shell would open
// whatever it names), gives a warning and opens nothing.
void PayVoucherOnline(report::TfrxPreviewForm& preview);

}  // namespace velquor
