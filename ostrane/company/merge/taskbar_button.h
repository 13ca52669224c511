#pragma once
// The application's button on the task bar: an embedded client has none while another program shows it.

namespace ostrane {

void HideFromTaskbar();
void ShowInTaskbar();

}  // namespace ostrane
