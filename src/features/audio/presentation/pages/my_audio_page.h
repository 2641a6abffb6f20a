#pragma once

#include <memory>

#include "core/widgets/forms/account_page_scaffold.h"

namespace kiru {

class MyAudioBloc;
class MyAudioListView;

// "/audio/mine": the audio books the signed-in user submitted, each with
// the review status the service reports, and "Add" for another. F5 loads
// the list again.
class MyAudioPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit MyAudioPage(QWidget *parent = nullptr);
    ~MyAudioPage() override;

    MyAudioBloc &bloc() const { return *m_bloc; }
    MyAudioListView *listView() const { return m_list; }

private:
    std::shared_ptr<MyAudioBloc> m_bloc;
    MyAudioListView *m_list;
};

} // namespace kiru
