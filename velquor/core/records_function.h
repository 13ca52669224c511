#pragma once
// The functions the host opens to show records: the declaration records (menu code 01-04-02-00), the
// agreement payment records and the bank-side voucher records, which the payment choice offers when enabled.

namespace velquor {

inline constexpr char kDeclarationRecordsFunction[] = "M7300-01-04-02-00";
inline constexpr char kPaymentRecordsFunction[] = "M7300-01-06-05-00";
inline constexpr char kVoucherRecordsFunction[] = "M7300-01-05-02-00";

}  // namespace velquor
