#pragma once
// Handlers take their event record by pointer. A record made in a call's argument lives until the end of
// that statement, so Ptr(At(5, 5)) can be handed to one handler call; the pointer is never kept. Only
// temporaries bind here: a named record is passed as &record.

template <typename TRecord> TRecord* Ptr(TRecord&& record) {
    return &record;
}
