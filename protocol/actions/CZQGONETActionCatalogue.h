#pragma once

#include "protocol/CZQGONETActionTable.h"

// Every family of the message catalogue, and the routing tables built from them.
class TZQGONETActionCatalogue {
public:
    static std::vector<const TZQGONETActionFamily*> get_Families();
    static const TZQGONETActionTables& get_Tables();
};
