#pragma once

#include "protocol/CZQGONETActionTable.h"

// Every family of the message catalogue, and the routing tables built from them.
// A family is a class of this folder with get_Family(), listed in get_Families();
// ids and head codes that two families claim show up in the tables' faults.
class TZQGONETActionCatalogue {
public:
    static std::vector<const TZQGONETActionFamily*> get_Families();
    static const TZQGONETActionTables& get_Tables();
};
