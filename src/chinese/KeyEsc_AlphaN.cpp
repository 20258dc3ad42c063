// A runnable Escape of alphanumeric mode.
#include "chinese/KeyEsc_AlphaN.h"

#include "chinese/ZIROZozezizContext.h"
#include "english/InputBuffer.h"

// Splits Escape into two stages: composed English text is cleared first, and only with none left
// does the context get the key.
KeyEsc_AlphaN::KeyEsc_AlphaN(ZIROZozezizContext* context, InputBuffer* buffer) : m_context(context), m_buffer(buffer) {}

void KeyEsc_AlphaN::run()
{
    if (m_buffer->getComposedStringInBuffer().empty()) {
        m_context->keyEscape();
    } else {
        m_buffer->clear();
    }
}
