/*
 * Hands out the process's single lock set, built on first use.
 */
#include "EngineMutexes.h"

EngineMutexes& engineMutexes() {
    static EngineMutexes mutexes;
    return mutexes;
}
