#pragma once

#include "MessageBox.h"

#include <deque>
#include <vector>

namespace controls {

// While alive, answers every message box without a window and records it. Answers come from
// the queue given to answerNext, else the fallback. Restores the earlier responder when it dies.
class PLATFORM_EXPORT MessageBoxRecorder {
public:
    struct Message {
        QString text;
        QString title;
        MessageBox::Icon icon;
        MessageBox::Buttons buttons;
    };

    explicit MessageBoxRecorder(MessageBox::Answer fallback = MessageBox::OK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void answerNext(MessageBox::Answer answer) { m_answers.push_back(answer); }
    const std::vector<Message>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    MessageBox::Answer respond(const QString& text, const QString& title, MessageBox::Icon icon, MessageBox::Buttons buttons);

    MessageBox::Answer m_fallback;
    std::deque<MessageBox::Answer> m_answers;
    std::vector<Message> m_messages;
    MessageBox::Responder m_previous;
};

}  // namespace controls
