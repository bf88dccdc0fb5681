// The class library core in one include: object model and RTTI, persistent
// objects, components, collections, lists, string lists and form files.
#pragma once

#include "platform/classes/CaseFold.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Lists.h"
#include "platform/classes/ObjectModel.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/Streaming.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
