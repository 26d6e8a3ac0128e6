/*
 * One shared instance, built on the first call to modulo().
 */
#include "model/modulevelkeditor.h"

namespace velk {

ModuleVelkEditor& modulo()
{
    static ModuleVelkEditor state;
    return state;
}

} // namespace velk
