// The interface of the special-mode triggers.
#include "chinese/ITriggerDeterminator.h"

void ITriggerDeterminator::clearUpBeforeTriggering(ZELTO::TokenVector*) {}

void ITriggerDeterminator::keyPassedOn(const ZELTO::TokenVector&) {}
