// The dry-runway V1mini chart serves both flap settings and lives in charts/common. This header
// lets dry_v1mini_test.cpp, which still names the chart by its flaps-20 path, find it until
// that test joins the common charts' tests.
#pragma once

#include "charts/common/common.h"
#include "charts/common/dry_v1mini_tables.h"
