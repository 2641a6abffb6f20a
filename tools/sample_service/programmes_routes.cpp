// The community programmes of the sample web service: awards with voting,
// the quiz rounds and the book auctions (tenders).

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// Gives local time with no zone in the text. A negative number of seconds gives a past date.
QString programmeDateIn(qint64 seconds)
{
    return QDateTime::currentDateTime().addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// ---- awards

struct SampleNominee {
    int id;
    // The texts are UTF-8 literals, many of them Amharic, so they must become QString through
    // fromUtf8; reading them as Latin-1 would garble them.
    const char *name;
    const char *author;
    // Votes the nominee starts with; votes cast while the service runs are added on top.
    int baseVotes;
    bool winner;
};

struct SampleAwardCategory {
    // Must be unique across all awards, because votes are keyed by account and category with no
    // award id.
    int id;
    const char *name;
    // May be empty, as in category 14, which then goes out with an empty nominees array.
    QList<SampleNominee> nominees;
};

struct SampleAward {
    int id;
    const char *title;
    // Text for the client. voteReply goes by votingOpen alone, so keep the two in step.
    const char *status;
    int year;
    bool votingOpen;
    qint64 votingEndsIn; // seconds from the start of the service
    const char *description;
    // Voters counted before the service started; votersOf adds the accounts that vote now.
    int baseVoters;
    QList<SampleAwardCategory> categories;
};

// Holds the seeded awards, which stay unchanged after seedAwards, and the votes, which grow.
// Pointers that find returns stay good for that reason.
struct AwardsSample {
    QList<SampleAward> awards;
    // There is room for one date, so a second award with votingOpen set would show the same end.
    QString votingEnds; // of the open award, fixed when the service starts
    // (account, category) -> nominee
    QHash<QPair<int, int>, int> votes;

    const SampleAward *find(int id) const
    {
        for (const SampleAward &award : awards) {
            if (award.id == id)
                return &award;
        }
        return nullptr;
    }

    // Searches every award, since a picture request brings nothing but the nominee's id. The pair
    // is name, then author.
    std::optional<QPair<QString, QString>> nomineeTexts(int nomineeId) const
    {
        for (const SampleAward &award : awards) {
            for (const SampleAwardCategory &category : award.categories) {
                for (const SampleNominee &nominee : category.nominees) {
                    if (nominee.id == nomineeId)
                        return QPair<QString, QString>(QString::fromUtf8(nominee.name),
                                                       QString::fromUtf8(nominee.author));
                }
            }
        }
        return std::nullopt;
    }

    // Counts by nominee id alone, so that id too must be unique across all awards.
    int votesFor(int nomineeId) const { return int(std::count(votes.cbegin(), votes.cend(), nomineeId)); }

    // The set counts an account once however many categories it voted in: one reader voting in
    // three categories takes award 1 from 118 voters to 119.
    int votersOf(const SampleAward &award) const
    {
        QSet<int> accounts;
        for (auto it = votes.cbegin(); it != votes.cend(); ++it) {
            for (const SampleAwardCategory &category : award.categories) {
                if (category.id == it.key().second)
                    accounts.insert(it.key().first);
            }
        }
        return award.baseVoters + int(accounts.size());
    }
};

std::shared_ptr<AwardsSample> seedAwards()
{
    auto sample = std::make_shared<AwardsSample>();
    // Two days, five hours and nine minutes (and a little) from the start.
    const qint64 votingEndsIn = 2 * 86400 + 5 * 3600 + 9 * 60 + 30;
    // The offset is 172800 + 18000 + 540 + 30 = 191370 seconds, turned into a date once so that a
    // countdown really runs down between requests.
    sample->votingEnds = programmeDateIn(votingEndsIn);
    // Rows fill the structs by position, so the order of values must match the order of the
    // fields.
    sample->awards = {
        {1,
         "Kiru Readers' Choice 2026",
         "voting",
         2026,
         true,
         votingEndsIn,
         "The readers of Kiru Books choose the books of the year. One vote per category.",
         118,
         {{11,
           "Best Amharic Novel",
           {{111, "ዴርቶጋዳ", "ይስማዕከ ወርቁ", 41, false},
            {112, "ኦሮማይ", "በዓሉ ግርማ", 57, false},
            {113, "ፍቅር እስከ መቃብር", "ሀዲስ ዓለማየሁ", 63, false}}},
          {12,
           "Best Debut",
           {{121, "The Shadow King", "Maaza Mengiste", 22, false},
            {122, "Notes from the Hyena's Belly", "Nega Mezlekia", 17, false},
            {123, "Beneath the Lion's Gaze", "Maaza Mengiste", 9, false}}},
          {13,
           "Best Children's Book",
           {{131, "ታሪክና ምሳሌ", "ከበደ ሚካኤል", 30, false}, {132, "The Hungry Caterpillar", "Eric Carle", 12, false}}},
          {14, "Best Poetry Collection", {}}}},
        {2,
         "Kiru Book Awards 2025",
         "completed",
         2025,
         false,
         -86400 * 60,
         "Last season's winners, chosen by 240 readers.",
         240,
         {{21,
           "Book of the Year",
           {{211, "Cutting for Stone", "Abraham Verghese", 96, true},
            {212, "Half of a Yellow Sun", "Chimamanda Ngozi Adichie", 81, false},
            {213, "Americanah", "Chimamanda Ngozi Adichie", 63, false}}}}},
    };
    return sample;
}

// The short form used in the list; awardDetailJson builds on it, so a key added here shows up in
// both replies.
QJsonObject awardListJson(const AwardsSample &sample, const SampleAward &award)
{
    return {
        {QStringLiteral("id"), award.id},
        {QStringLiteral("title"), QString::fromUtf8(award.title)},
        {QStringLiteral("status"), QString::fromUtf8(award.status)},
        {QStringLiteral("year"), award.year},
        {QStringLiteral("voting_open"), award.votingOpen},
        {QStringLiteral("voting_end_date"), award.votingOpen ? sample.votingEnds : programmeDateIn(award.votingEndsIn)},
        {QStringLiteral("image_url"), QStringLiteral("/sample-media/award-cover/%1.jpg").arg(award.id)}};
}

// account may be null for a visitor, who then sees every category as not voted in.
QJsonObject awardDetailJson(const AwardsSample &sample, const SampleAward &award, const SampleStore::Account *account)
{
    QJsonObject json = awardListJson(sample, award);
    // Replaces the number set by awardListJson with text: the list sends year as 2026, the detail
    // as "2026".
    json.insert(QStringLiteral("year"), QString::number(award.year));
    json.insert(QStringLiteral("description"), QString::fromUtf8(award.description));
    json.insert(QStringLiteral("total_voters"), sample.votersOf(award));
    QJsonArray categories;
    // Sums votes over all categories, so it can exceed total_voters. Award 1 starts at 161 + 48 +
    // 42 = 251 votes from 118 voters.
    int totalVotes = 0;
    for (const SampleAwardCategory &category : award.categories) {
        // The null test on account must come first, as the lookup reads its id.
        const std::optional<int> voted = account && sample.votes.contains({account->id, category.id})
                                             ? std::optional<int>(sample.votes.value({account->id, category.id}))
                                             : std::nullopt;
        QJsonArray nominees;
        for (const SampleNominee &nominee : category.nominees) {
            const int count = nominee.baseVotes + sample.votesFor(nominee.id);
            totalVotes += count;
            nominees.append(QJsonObject{
                {QStringLiteral("nominee_id"), nominee.id},
                {QStringLiteral("name"), QString::fromUtf8(nominee.name)},
                {QStringLiteral("author_name"), QString::fromUtf8(nominee.author)},
                {QStringLiteral("image_url"), QStringLiteral("/sample-media/award-nominee/%1.jpg").arg(nominee.id)},
                {QStringLiteral("vote_count"), count},
                {QStringLiteral("is_winner"), nominee.winner ? 1 : 0}});
        }
        categories.append(QJsonObject{{QStringLiteral("category_id"), category.id},
                                      {QStringLiteral("name"), QString::fromUtf8(category.name)},
                                      {QStringLiteral("already_voted"), voted.has_value()},
                                      {QStringLiteral("voted_nominee_id"), voted ? QJsonValue(*voted) : QJsonValue()},
                                      {QStringLiteral("nominees"), nominees}});
    }
    json.insert(QStringLiteral("total_votes"), totalVotes);
    json.insert(QStringLiteral("categories"), categories);
    return json;
}

// Checks sign-in, award, open voting, category, nominee and earlier vote in that order, and
// records the vote once all have passed. Ids missing from the body read as 0, which matches no
// seeded award or category.
httpkit::HttpReply voteReply(AwardsSample &sample, const SampleStore::Account *account,
                             const httpkit::HttpRequest &request)
{
    if (!account)
        return fail(QStringLiteral("Please sign in to vote."), 401);
    const QJsonObject body = request.json();
    const SampleAward *award = sample.find(body.value(QStringLiteral("award_id")).toInt());
    if (!award)
        return fail(QStringLiteral("Award not found"), 404);
    if (!award->votingOpen)
        return fail(QStringLiteral("Voting is not open for this award."));
    const int categoryId = body.value(QStringLiteral("category_id")).toInt();
    const int nomineeId = body.value(QStringLiteral("nominee_id")).toInt();
    // Looks just inside the named award, so category 21 sent with award 1 gives a 404 although
    // award 2 has it.
    for (const SampleAwardCategory &category : award->categories) {
        if (category.id != categoryId)
            continue;
        const auto nominee = std::find_if(category.nominees.cbegin(), category.nominees.cend(),
                                          [nomineeId](const SampleNominee &n) { return n.id == nomineeId; });
        if (nominee == category.nominees.cend())
            return fail(QStringLiteral("That nominee is not in this category."));
        // insert would replace the earlier nominee, so this check is what makes the first vote
        // final.
        if (sample.votes.contains({account->id, categoryId}))
            return fail(QStringLiteral("You have already voted in this category."));
        sample.votes.insert({account->id, categoryId}, nomineeId);
        return ok({{QStringLiteral("message"),
                    QStringLiteral("Your vote for %1 has been recorded.").arg(QString::fromUtf8(nominee->name))}});
    }
    return fail(QStringLiteral("Category not found"), 404);
}

// One path serves three uses: POST votes, GET with an id returns one award, and GET without an id
// returns the list.
void registerAwardsRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    auto sample = seedAwards();
    context.server.on(QStringLiteral("/api/awards-api.php"), [&store, sample](const httpkit::HttpRequest &request) {
        if (request.method == "POST") {
            // The action comes from the query here, while the vote's ids come from the JSON body.
            if (request.queryValue(QStringLiteral("action")) != QLatin1String("vote"))
                return fail(QStringLiteral("Unknown action"));
            // signedIn may give null; voteReply turns that into a 401.
            return voteReply(*sample, store.signedIn(request), request);
        }
        if (request.hasQuery(QStringLiteral("id"))) {
            const SampleAward *award = sample->find(request.queryValue(QStringLiteral("id")).toInt());
            if (!award)
                return fail(QStringLiteral("Award not found"), 404);
            return ok({{QStringLiteral("award"), awardDetailJson(*sample, *award, store.signedIn(request))}});
        }
        QJsonArray items;
        for (const SampleAward &award : sample->awards)
            items.append(awardListJson(*sample, award));
        return ok({{QStringLiteral("items"), items}});
    });
    // The year takes the place of the author on an award's picture.
    serveProgrammeCovers(context, QStringLiteral("award-cover"), [sample](int id) {
        const SampleAward *award = sample->find(id);
        return award ? std::optional<QPair<QString, QString>>(
                           {QString::fromUtf8(award->title), QString::number(award->year)})
                     : std::nullopt;
    });
    serveProgrammeCovers(context, QStringLiteral("award-nominee"),
                         [sample](int id) { return sample->nomineeTexts(id); });
}

// ---- quiz

struct SampleQuestion {
    // Answers come back keyed by this id, written as text.
    int id;
    const char *text;
    const char *options[4];
    // The letter of the right option: 'a' stands for options[0], 'b' for options[1]. It is
    // compared exactly, so it must be lower case like the option_a to option_d keys.
    char answer;
};

struct SampleRound {
    int id;
    const char *name;
    const char *description;
    // The pass mark and the total are worked out from the length of this list.
    QList<SampleQuestion> questions;
};

// Built on the first call and kept for the whole run, so references and pointers to its rounds
// stay valid. The order of the rows is the order in which next_round offers them.
const QList<SampleRound> &sampleRounds()
{
    static const QList<SampleRound> rounds{
        {1,
         "Ethiopian classics",
         "Three questions on the novels every Ethiopian reader knows.",
         {{101, "Who wrote ፍቅር እስከ መቃብር?", {"ሀዲስ ዓለማየሁ", "በዓሉ ግርማ", "ከበደ ሚካኤል", "ይስማዕከ ወርቁ"}, 'a'},
          {102, "In which decade was ኦሮማይ published?", {"1960s", "1980s", "2000s", ""}, 'b'},
          {103, "ታሪክና ምሳሌ is a collection of…", {"Fables", "Poems", "", ""}, 'a'}}},
        {2,
         "African literature",
         "How well do you know the continent's great novels?",
         {{201,
           "Who wrote Things Fall Apart?",
           {"Ngugi wa Thiong'o", "Chinua Achebe", "Wole Soyinka", "Ben Okri"},
           'b'},
          {202,
           "Half of a Yellow Sun is set during which war?",
           {"The Biafran War", "The Boer War", "World War I", ""},
           'a'},
          {203, "Cutting for Stone takes place mostly in…", {"Nairobi", "Addis Ababa", "Cairo", "Asmara"}, 'b'}}},
        {3,
         "Book world",
         "A last round on authors from everywhere.",
         {{301, "Who wrote Pride and Prejudice?", {"Jane Austen", "Charlotte Brontë", "George Eliot", ""}, 'a'},
          {302, "The Alchemist was first written in…", {"Spanish", "Portuguese", "French", "Italian"}, 'b'},
          {303, "Sapiens is a history of…", {"Humankind", "The Roman Empire", "", ""}, 'a'}}},
    };
    return rounds;
}

struct QuizSample {
    // Filled on submit whether or not the round was passed.
    QHash<int, QSet<int>> finishedRounds; // by account
    // Entries appear on start and go on submit, so an attempt can be scored once.
    QHash<int, QPair<int, int>> attempts; // attempt id -> (account, round)
    int nextAttemptId = 9001;
};

const SampleRound *sampleRound(int id)
{
    for (const SampleRound &round : sampleRounds()) {
        if (round.id == id)
            return &round;
    }
    return nullptr;
}

// Leaves the right answer out, so the client learns its result from submit alone.
QJsonObject quizQuestionJson(const SampleQuestion &question)
{
    return {{QStringLiteral("question_id"), question.id},
            {QStringLiteral("question_text"), QString::fromUtf8(question.text)},
            {QStringLiteral("option_a"), QString::fromUtf8(question.options[0])},
            {QStringLiteral("option_b"), QString::fromUtf8(question.options[1])},
            {QStringLiteral("option_c"), QString::fromUtf8(question.options[2])},
            {QStringLiteral("option_d"), QString::fromUtf8(question.options[3])}};
}

// Scores an attempt and closes it. Another account's attempt gets the same 404 as one that does
// not exist.
httpkit::HttpReply quizSubmitReply(QuizSample &sample, const SampleStore::Account &account, const QJsonObject &body)
{
    const int attemptId = body.value(QStringLiteral("attempt_id")).toInt();
    if (!sample.attempts.contains(attemptId) || sample.attempts.value(attemptId).first != account.id)
        return fail(QStringLiteral("Attempt not found"), 404);
    // Cannot be null: start stores the id of a round it has just found, and the rounds never
    // change.
    const SampleRound *round = sampleRound(sample.attempts.value(attemptId).second);
    const QJsonObject answers = body.value(QStringLiteral("answers")).toObject();
    int correct = 0;
    for (const SampleQuestion &question : round->questions) {
        // Answers look like {"101": "a", "102": "b"}. A question left out, or answered with
        // something other than text, reads as empty and counts as wrong.
        const QString picked = answers.value(QString::number(question.id)).toString();
        correct += picked == QString(QLatin1Char(question.answer));
    }
    sample.attempts.remove(attemptId);
    sample.finishedRounds[account.id].insert(round->id);
    const int total = int(round->questions.size());
    // Passing takes two thirds, tested in whole numbers to avoid rounding. With three questions, 2
    // right gives 6 >= 6 and passes with a score of 20; 1 right gives 3 >= 6 and fails.
    return ok({{QStringLiteral("score"), correct * 10},
               {QStringLiteral("correct_count"), correct},
               {QStringLiteral("passed"), correct * 3 >= total * 2},
               {QStringLiteral("message"), QStringLiteral("%1 of %2 answers correct.").arg(correct).arg(total)}});
}

void registerQuizRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    auto sample = std::make_shared<QuizSample>();
    // Read once at registration, so changing the option later has no effect on this route.
    const bool expired = context.options.quizExpired;
    context.server.on(QStringLiteral("/api/quiz.php"), [&store, sample, expired](const httpkit::HttpRequest &request) {
        const SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Please sign in to play."), 401);
        if (request.method == "GET") {
            if (request.queryValue(QStringLiteral("action")) != QLatin1String("next_round"))
                return fail(QStringLiteral("Unknown action"));
            const QSet<int> finished = sample->finishedRounds.value(account->id);
            // The first round the account has not finished is offered; a null next_round tells the
            // client that none is left.
            for (const SampleRound &round : sampleRounds()) {
                if (!finished.contains(round.id))
                    return ok({{QStringLiteral("next_round"),
                                QJsonObject{{QStringLiteral("round_id"), round.id},
                                            {QStringLiteral("round_name"), QString::fromUtf8(round.name)},
                                            {QStringLiteral("description"), QString::fromUtf8(round.description)}}}});
            }
            return ok({{QStringLiteral("next_round"), QJsonValue()}});
        }
        const QJsonObject body = request.json();
        const QString action = body.value(QStringLiteral("action")).toString();
        if (action == QLatin1String("start")) {
            const SampleRound *round = sampleRound(body.value(QStringLiteral("round_id")).toInt());
            if (!round)
                return fail(QStringLiteral("Round not found"), 404);
            // Each start opens a new attempt, even for a round already started or finished.
            const int attemptId = sample->nextAttemptId++;
            sample->attempts.insert(attemptId, {account->id, round->id});
            QJsonArray questions;
            for (const SampleQuestion &question : round->questions)
                questions.append(quizQuestionJson(question));
            return ok({{QStringLiteral("attempt_id"), attemptId}, {QStringLiteral("questions"), questions}});
        }
        if (action == QLatin1String("submit")) {
            // Returns before the attempt is touched, so the round stays unfinished and next_round
            // offers it again.
            if (expired)
                return httpkit::HttpReply::json(
                    {{"success", false}, {"message", "This attempt has expired. Start the round again to play it."}});
            return quizSubmitReply(*sample, *account, body);
        }
        return fail(QStringLiteral("Unknown action"));
    });
}

// ---- auctions

struct SampleTender {
    int id;
    const char *title;
    const char *author;
    std::optional<double> highestBid; // before the service's own bids
    // Empty when no price is set. bidReply uses it as the floor until there is a highest bid.
    std::optional<double> startingPrice;
    // Only "active" lets bids in; bidReply compares this text exactly.
    const char *status;
    qint64 endsIn; // seconds from the start of the service
    // Bidders from before the start; accounts that bid now are added to it in tenderJson.
    int participants;
};

struct TendersSample {
    QList<SampleTender> tenders;
    // By tender id, worked out once in seedTenders so that the dates do not move with each
    // request.
    QHash<int, QString> endDates;
    QHash<int, QList<QPair<int, double>>> bids; // by tender: (account, amount)
    // Shared by all auctions and advanced only for an accepted bid.
    int nextBidNumber = 1001;

    const SampleTender *find(int id) const
    {
        for (const SampleTender &tender : tenders) {
            if (tender.id == id)
                return &tender;
        }
        return nullptr;
    }

    // Returns nullopt when there is neither a seeded bid nor a new one, which differs from a bid
    // of 0. Tender 503 starts with none; after a bid of 300 it gives 300.
    std::optional<double> highestOf(const SampleTender &tender) const
    {
        std::optional<double> highest = tender.highestBid;
        for (const auto &[account, amount] : bids.value(tender.id))
            highest = std::max(highest.value_or(0.0), amount);
        return highest;
    }
};

std::shared_ptr<TendersSample> seedTenders()
{
    auto sample = std::make_shared<TendersSample>();
    // Between them the rows cover a running auction with bids, one without, a closed one and one
    // still pending with no price.
    sample->tenders = {
        {501, "Oromay (first edition, 1983)", "በዓሉ ግርማ", 1500.0, 800.0, "active", 6 * 3600, 7},
        {502, "Fikir Eske Mekabir, signed", "ሀዲስ ዓለማየሁ", 3200.0, 2000.0, "active", 2 * 86400, 12},
        {503, "Kebra Nagast, illustrated 1920s print", "Traditional", std::nullopt, 250.0, "active", 5 * 86400, 0},
        {504, "Things Fall Apart (Heinemann, 1962)", "Chinua Achebe", 950.0, 400.0, "active", 20 * 86400, 1},
        {505, "Derto Gada, author's copy", "ይስማዕከ ወርቁ", 700.0, 300.0, "closed", -86400, 9},
        {506, "Tsegaye Gabre-Medhin: early poems", "Tsegaye Gabre-Medhin", std::nullopt, std::nullopt, "pending",
         40 * 86400, 0},
    };
    for (const SampleTender &tender : sample->tenders)
        sample->endDates.insert(tender.id, programmeDateIn(tender.endsIn));
    return sample;
}

// Turns a missing amount into JSON null, so the key stays in the reply.
QJsonValue optionalAmount(std::optional<double> amount)
{
    return amount ? QJsonValue(*amount) : QJsonValue();
}

// account may be null, and user_highest_bid is then null.
QJsonObject tenderJson(const TendersSample &sample, const SampleTender &tender, const SampleStore::Account *account)
{
    std::optional<double> own;
    // A set, so an account that bids three times adds one participant: tender 501 goes from 7 to
    // 8.
    QSet<int> bidders;
    for (const auto &[bidder, amount] : sample.bids.value(tender.id)) {
        bidders.insert(bidder);
        if (account && bidder == account->id)
            own = std::max(own.value_or(0.0), amount);
    }
    QJsonObject json{{QStringLiteral("tender_id"), tender.id},
                     {QStringLiteral("book_title"), QString::fromUtf8(tender.title)},
                     {QStringLiteral("author_name"), QString::fromUtf8(tender.author)},
                     {QStringLiteral("image_url"), QStringLiteral("/sample-media/tender-cover/%1.jpg").arg(tender.id)},
                     {QStringLiteral("starting_price"), optionalAmount(tender.startingPrice)},
                     {QStringLiteral("status"), QString::fromUtf8(tender.status)},
                     {QStringLiteral("end_date"), sample.endDates.value(tender.id)},
                     {QStringLiteral("participants_count"), tender.participants + int(bidders.size())},
                     {QStringLiteral("user_highest_bid"), optionalAmount(own)}};
    // Unlike the other amounts, highest_bid is left out altogether when there is none.
    if (const std::optional<double> highest = sample.highestOf(tender))
        json.insert(QStringLiteral("highest_bid"), *highest);
    return json;
}

// Accepts a bid only above the floor, which is the highest bid so far, else the starting price,
// else 0.
httpkit::HttpReply bidReply(TendersSample &sample, const SampleStore::Account *account, const QJsonObject &body)
{
    if (!account)
        return fail(QStringLiteral("Please sign in to bid."), 401);
    const SampleTender *tender = sample.find(body.value(QStringLiteral("tender_id")).toInt());
    if (!tender)
        return fail(QStringLiteral("Auction not found"), 404);
    if (QLatin1String(tender->status) != QLatin1String("active"))
        return fail(QStringLiteral("This auction is not open for bids."));
    // A missing or non-numeric amount reads as 0 and is refused below, as the floor is never under
    // 0.
    const double amount = body.value(QStringLiteral("bid_amount")).toDouble();
    const double floor = sample.highestOf(*tender).value_or(tender->startingPrice.value_or(0.0));
    // Tender 501 has a floor of 1500, so 1500 is refused and 1501 accepted; 503 has no bid, so its
    // floor is the price of 250. The message shows the floor rounded to whole birr.
    if (!std::isfinite(amount) || amount <= floor)
        return fail(QStringLiteral("Your bid must be above %1 ETB.").arg(std::llround(floor)));
    // operator[] makes the list on a tender's first bid. From here highestOf sees the amount, so
    // the next bid has to beat it.
    sample.bids[tender->id].append({account->id, amount});
    return ok({{QStringLiteral("bid_number"), sample.nextBidNumber++}, {QStringLiteral("message"), "Bid placed"}});
}

void registerTendersRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    auto sample = seedTenders();
    context.server.on(QStringLiteral("/api/tenders-api.php"), [&store, sample](const httpkit::HttpRequest &request) {
        const SampleStore::Account *account = store.signedIn(request);
        if (request.method == "POST") {
            const QJsonObject body = request.json();
            // Here the action is read from the JSON body, unlike the awards path, where it is in
            // the query.
            if (body.value(QStringLiteral("action")).toString() != QLatin1String("bid"))
                return fail(QStringLiteral("Unknown action"));
            return bidReply(*sample, account, body);
        }
        QJsonArray tenders;
        for (const SampleTender &tender : sample->tenders)
            tenders.append(tenderJson(*sample, tender, account));
        return ok({{QStringLiteral("tenders"), tenders}});
    });
    serveProgrammeCovers(context, QStringLiteral("tender-cover"), [sample](int id) {
        const SampleTender *tender = sample->find(id);
        return tender ? std::optional<QPair<QString, QString>>(
                            {QString::fromUtf8(tender->title), QString::fromUtf8(tender->author)})
                      : std::nullopt;
    });
}

} // namespace

// Serves pictures under /sample-media/<kind>/<id>.jpg, drawing each on first request. lookup gives
// the two texts for an id, or nullopt for a 404; it is copied into the handler, so whatever it
// captures must live as long.
void serveProgrammeCovers(SampleContext &context, const QString &kind,
                          std::function<std::optional<QPair<QString, QString>>(int)> lookup)
{
    const QSize coverSize = context.options.coverSize;
    const QString prefix = QStringLiteral("/sample-media/%1/").arg(kind);
    // One cache for each call, so award 1 and nominee or tender ids of another kind cannot mix. It
    // is never emptied.
    auto drawn = std::make_shared<QHash<int, QByteArray>>();
    context.server.onPrefix(prefix, [lookup, drawn, coverSize, prefix](const httpkit::HttpRequest &request) {
        QString key = request.path.mid(prefix.size());
        // For award-cover/2.jpg the key is "2.jpg" and becomes "2". A key that is not a number
        // turns into id 0, which is then left to lookup.
        key.chop(4); // ".jpg"
        const int id = key.toInt();
        const std::optional<QPair<QString, QString>> texts = lookup(id);
        // Asking lookup before touching the cache keeps unknown ids from adding entries.
        if (!texts)
            return httpkit::HttpReply::text("Not found", 404);
        // Makes an empty entry on first use. Empty means not drawn yet, so a failed drawing is
        // tried again on the next request.
        QByteArray &bytes = (*drawn)[id];
        // Drawing is attempted only under a QGuiApplication; with a plain QCoreApplication the
        // bytes stay empty and the reply is a 404.
        if (bytes.isEmpty() && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            bytes = drawSampleCover(id % 997, texts->first, texts->second, coverSize);
        if (bytes.isEmpty())
            return httpkit::HttpReply::text("Not found", 404);
        return httpkit::HttpReply::text(bytes, 200, "image/jpeg");
    });
}

// The awards, quiz and tenders each seed a state of their own and share nothing but the context.
void registerProgrammesRoutes(SampleContext &context)
{
    registerAwardsRoutes(context);
    registerQuizRoutes(context);
    registerTendersRoutes(context);
    registerLotteryAndListsRoutes(context);
}

} // namespace kiru::sample
