// The system's common unit: the exception class every failure of the
// packages is raised as (platform errors keep their own classes), the shared
// interfaces through which parts in different packages find each other, the
// process-wide settings with the links to the shared browser files, the
// callback and response helpers, the script text helpers and the request,
// cookie, cache, MIME and identifier helpers.
#pragma once

// The umbrella of the common unit: each part has its own header.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
