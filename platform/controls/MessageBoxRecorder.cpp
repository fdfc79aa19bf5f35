/*
 * Replaces the MessageBox responder for its lifetime. It records each message and answers from a
 * queue, then restores the earlier responder when destroyed.
 */
#include "MessageBoxRecorder.h"

namespace controls {

MessageBoxRecorder::MessageBoxRecorder(MessageBox::Answer fallback) : m_fallback(fallback)
{
    // The lambda captures this, which is why the class cannot be copied. Nested recorders must be
    // destroyed in reverse order, since each one restores the responder it replaced.
    m_previous = MessageBox::setResponder(
        [this](const QString& text, const QString& title, MessageBox::Icon icon, MessageBox::Buttons buttons) {
            return respond(text, title, icon, buttons);
        });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    MessageBox::setResponder(std::move(m_previous));
}

MessageBox::Answer MessageBoxRecorder::respond(const QString& text, const QString& title, MessageBox::Icon icon,
                                               MessageBox::Buttons buttons)
{
    // Every message is recorded, even when the queue is empty and the fallback answers.
    m_messages.push_back({text, title, icon, buttons});
    if (m_answers.empty())
        return m_fallback;
    const MessageBox::Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

}  // namespace controls
