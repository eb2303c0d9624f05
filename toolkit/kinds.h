// The kinds the toolkit offers, one line each, and their installation.
// Not installed.
#pragma once

#include "core/kinds.h"

namespace sixteen {

// Code order; code 1 was never a kind.
extern const KindTable KINDS;

// Hands KINDS to the core; the session's start and ResetToolkit call it
// before any widget is created.
void InstallKinds();

}  // namespace sixteen
