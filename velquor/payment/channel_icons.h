#pragma once
// The payment channels' icons, pictures of the sub-application's Images folder: shown in the rows of the
// payment-method choice and beside the channel that the payment confirmation names.

namespace vcl {
class TPicture;
}

namespace velquor {

// The channel's icon (1 agreement, 2 UnionPay, 3 bank-side voucher) into the picture; a channel without
// one, or an icon missing from the installation, leaves the picture as it was.
void LoadChannelIcon(vcl::TPicture& picture, int channel);

}  // namespace velquor
