/// @file Start-up of the base library.
#pragma once

namespace zul {

/// Called once by the launch step before any manager exists: empties every intrusive list made so
/// far (anything linked before it is dropped) and seeds the C library's generator with the time.
void CoreInit();

}  // namespace zul
