// A long chat: a thread of 2,000 messages laid out and painted, and what a
// re-fetch after a send costs (the thread with one more message, laid out
// and scrolled to its end).

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include "features/messages/presentation/widgets/chat_message_list.h"
#include "widget_bench_main.h"

using namespace kiru;

namespace {

QList<ChatMessageEntity> chatBenchThread(int count)
{
    QList<ChatMessageEntity> messages;
    messages.reserve(count);
    for (int i = 0; i < count; ++i) {
        ChatMessageEntity message;
        message.senderId = i % 3 ? 12 : 7;
        message.messageText = i % 4 ? QStringLiteral("Is the copy of Fikir Eske Mekabir still for sale? (%1)").arg(i)
                                    : QStringLiteral("Yes. I can meet you in Bole on Thursday afternoon, or send it "
                                                     "with a courier if that suits you better. ሰላም! (%1)")
                                          .arg(i);
        message.sentAt = QStringLiteral("2026-12-01 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'));
        if (i % 10 == 0)
            message.bookTitle = QStringLiteral("Fikir Eske Mekabir");
        messages.append(message);
    }
    return messages;
}

void paintChat(ChatMessageList &list)
{
    QImage frame(list.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    list.viewport()->render(&painter);
}

// A chat opened on a thread of 2,000 messages: layout, the end in view,
// the first frame.
void BM_OpenLongThread(benchmark::State &state)
{
    const QList<ChatMessageEntity> thread = chatBenchThread(2000);
    for (auto _ : state) {
        ChatMessageList list;
        list.resize(1280, 700);
        list.setSides(12, 7);
        list.setMessages(thread);
        list.doItemsLayout();
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        paintChat(list);
    }
}
BENCHMARK(BM_OpenLongThread)->Unit(benchmark::kMillisecond);

// The re-fetch after a send: the same thread with one message more, laid
// out, scrolled to its end and painted.
void BM_RefetchAfterSend(benchmark::State &state)
{
    const QList<ChatMessageEntity> before = chatBenchThread(2000);
    const QList<ChatMessageEntity> after = chatBenchThread(2001);
    ChatMessageList list;
    list.resize(1280, 700);
    list.setSides(12, 7);
    bool longer = false;
    for (auto _ : state) {
        state.PauseTiming();
        list.setMessages(longer ? after : before);
        list.doItemsLayout();
        longer = !longer;
        state.ResumeTiming();
        list.setMessages(longer ? after : before);
        list.doItemsLayout();
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        paintChat(list);
        longer = !longer;
    }
}
BENCHMARK(BM_RefetchAfterSend)->Unit(benchmark::kMillisecond);

} // namespace

KIRU_WIDGET_BENCHMARK_MAIN()
