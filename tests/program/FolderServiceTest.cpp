// One program per folder: the first start takes the folder and answers for it; every later start
// hands its commands to that program through the transport and ends with its answer, or, without
// a bus, ends with status 1 naming the process that serves the folder.

#include "program/FolderService.h"
#include "files/FolderLock.h"
#include "program/FolderStart.h"
#include "support/FakeCommandTransport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace horvane {
namespace {

using Commands = std::vector<ProgramCommand>;
using namespace std::chrono_literals;

// What a start came to: it serves the folder, or ends with a status and says why.
struct Started {
    bool serve = false;
    int status = 0;
    std::string error;
};

// A program as far as the folder is concerned: its transport on the shared bus, its start and
// the commands it has carried out once it serves the folder.
struct Program {
    Program(FakeBus& bus, const std::string& folder,
            std::chrono::milliseconds patience = FolderStart::defaultPatience)
        : transport(bus), folder(folder), patience(patience),
          service(transport, folder, [this](const Commands& commands) {
              carriedOut.insert(carriedOut.end(), commands.begin(), commands.end());
          }) {}
    // Takes the folder and serves it with the lock taken, as the program does, or hands the
    // commands over.
    Started start(const Commands& commands, FolderService::Offer when = FolderService::Offer::Now) {
        FolderStart::Outcome outcome = FolderStart(transport, folder, patience).run(commands);
        const Started started{outcome.serve(), outcome.status, outcome.error};
        if (outcome.serve()) {
            service.serve(std::move(outcome.lock), when);
        }
        return started;
    }
    FakeCommandTransport transport;
    std::string folder;
    std::chrono::milliseconds patience;
    FolderService service;
    Commands carriedOut;
};

class FolderServiceTest : public testing::Test {
protected:
    TempFolder dir;
    std::string folder = dir.path().string();
    FakeBus bus;
};

TEST_F(FolderServiceTest, TheFirstStartServesTheFolderAndKeepsOthersOffIt) {
    Program first(bus, folder);
    const Started start = first.start({ProgramCommand::NewClock});
    EXPECT_TRUE(start.serve);
    EXPECT_EQ(bus.answerers.count(folder), 1u);
    // The start's own commands are its owner's to carry out, once the clocks run.
    EXPECT_TRUE(first.carriedOut.empty());
    const ServedFolder other(folder);
    EXPECT_FALSE(other.served());
    EXPECT_EQ(other.holder(), long(::getpid()));
}

// A folder deleted and restored from a backup is another folder at the same path: the program
// that served the old one serves it again, so that a start there hands its commands over
// rather than start a second program on the same files.
TEST_F(FolderServiceTest, AFolderDeletedAndPutBackIsServedAgain) {
    Program first(bus, folder);
    ASSERT_TRUE(first.start({}).serve);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(first.service.followFolder());
    std::filesystem::create_directory(folder);

    EXPECT_TRUE(first.service.followFolder());
    Program second(bus, folder);
    const Started start = second.start({ProgramCommand::Settings});
    EXPECT_FALSE(start.serve);
    EXPECT_EQ(start.status, 0);
    bus.deliverAfterAnswers();
    EXPECT_EQ(first.carriedOut, Commands{ProgramCommand::Settings});
}

TEST_F(FolderServiceTest, ALaterStartHandsEachCommandToTheServingProgram) {
    Program first(bus, folder);
    ASSERT_TRUE(first.start({}).serve);
    const std::vector<Commands> cases{
        {},
        {ProgramCommand::NewClock},
        {ProgramCommand::Settings},
        {ProgramCommand::Reload},
        {ProgramCommand::Settings, ProgramCommand::NewClock},
        {ProgramCommand::Quit}, // the last: the program takes nothing after it
    };
    for (const Commands& commands : cases) {
        first.carriedOut.clear();
        Program second(bus, folder);
        const Started start = second.start(commands);
        EXPECT_FALSE(start.serve);
        EXPECT_EQ(start.status, 0);
        EXPECT_EQ(start.error, "");
        EXPECT_EQ(bus.sent.back(), CommandMessage::write(commands));
        // The commands run after the answer has gone, never while the sender waits.
        EXPECT_TRUE(first.carriedOut.empty());
        bus.deliverAfterAnswers();
        EXPECT_EQ(first.carriedOut, commands);
        EXPECT_TRUE(second.carriedOut.empty());
    }
}

TEST_F(FolderServiceTest, AnotherFolderIsNotServedByIt) {
    TempFolder otherDir;
    Program first(bus, folder);
    ASSERT_TRUE(first.start({}).serve);
    Program second(bus, otherDir.path().string());
    EXPECT_TRUE(second.start({ProgramCommand::Settings}).serve);
    bus.deliverAfterAnswers();
    EXPECT_TRUE(first.carriedOut.empty());
    EXPECT_TRUE(bus.sent.empty());
}

TEST_F(FolderServiceTest, AMalformedCommandLineIsRefusedAndNothingIsDone) {
    Program first(bus, folder);
    ASSERT_TRUE(first.start({}).serve);
    const std::vector<std::vector<std::string>> malformed{
        {"--dir", folder}, {"new-clock"}, {"--new-clock", "--bogus"}, {"--"}, {""}, {"--NEW-CLOCK"},
    };
    for (const auto& commandLine : malformed) {
        const CommandTransport::Reply reply = bus.deliver(folder, commandLine);
        EXPECT_EQ(reply.status, FolderService::refused) << commandLine.front();
    }
    bus.deliverAfterAnswers();
    EXPECT_TRUE(first.carriedOut.empty());
}

TEST_F(FolderServiceTest, WithoutABusTheSecondStartEndsWithStatusOneNamingTheServer) {
    bus.up = false;
    Program first(bus, folder);
    ASSERT_TRUE(first.start({}).serve);
    Program second(bus, folder);
    const Started start = second.start({ProgramCommand::NewClock});
    EXPECT_FALSE(start.serve);
    EXPECT_EQ(start.status, 1);
    EXPECT_EQ(start.error.rfind("horvane: process " + std::to_string(::getpid()) +
                                    " serves the folder '" + folder + "' already.",
                                0),
              0u)
        << start.error;
}

// Two starts at once: the one that took the lock may not answer yet when the other sends. The
// other keeps trying for a while, and its commands reach the first once that one answers.
TEST_F(FolderServiceTest, AStartWaitsForTheProgramThatHasTheLockToAnswer) {
    const ServedFolder startingUp(folder); // the first program's lock, taken a moment ago
    ASSERT_TRUE(startingUp.served());
    HandedCommands received;
    bus.beforeSend = [&](std::size_t sends) {
        if (sends == 3) {
            bus.answerers[folder] = [&](const HandedCommands& commands) {
                received = commands;
                return CommandAnswer{0, {}};
            };
        }
    };
    Program second(bus, folder, 10s);
    const Started start = second.start({ProgramCommand::NewClock});
    EXPECT_FALSE(start.serve);
    EXPECT_EQ(start.status, 0);
    EXPECT_EQ(bus.sent.size(), 4u);
    EXPECT_EQ(received, Commands{ProgramCommand::NewClock});
}

// The program offers itself on the bus once its first clock is drawn: a start that comes between
// its lock and its offer waits for it and hands over.
TEST_F(FolderServiceTest, AProgramThatOffersLaterIsReachedOnceItOffers) {
    Program first(bus, folder);
    ASSERT_TRUE(first.start({}, FolderService::Offer::Later).serve);
    EXPECT_EQ(bus.answerers.count(folder), 0u);
    bus.beforeSend = [&](std::size_t sends) {
        if (sends == 2) {
            first.service.offer();
        }
    };
    Program second(bus, folder, 10s);
    const Started start = second.start({ProgramCommand::Reload});
    EXPECT_FALSE(start.serve);
    EXPECT_EQ(start.status, 0);
    EXPECT_EQ(bus.sent.size(), 3u);
    bus.deliverAfterAnswers();
    EXPECT_EQ(first.carriedOut, Commands{ProgramCommand::Reload});
}

TEST_F(FolderServiceTest, AStartGivesUpOnAProgramThatNeverAnswers) {
    const ServedFolder other(folder);
    Program second(bus, folder, 50ms);
    const Started start = second.start({});
    EXPECT_FALSE(start.serve);
    EXPECT_EQ(start.status, 1);
    EXPECT_NE(start.error.find("cannot be reached"), std::string::npos) << start.error;
}

// The program serving the folder may be ending when a start comes: once its lock is free, the
// start serves the folder itself.
TEST_F(FolderServiceTest, AStartServesTheFolderOnceItsProgramHasEnded) {
    auto ending = std::make_unique<ServedFolder>(folder);
    bus.beforeSend = [&](std::size_t sends) {
        if (sends == 2) {
            ending.reset();
        }
    };
    Program second(bus, folder, 10s);
    EXPECT_TRUE(second.start({ProgramCommand::NewClock}).serve);
    EXPECT_EQ(bus.sent.size(), 3u);
    EXPECT_EQ(bus.answerers.count(folder), 1u);
}

// A start that takes the folder holds its lock from then on: the program it starts serves the
// folder under that lock, and no start in between finds the folder free, whether it was free at
// once or fell free while the start tried to hand over.
TEST_F(FolderServiceTest, TheLockAStartTakesIsTheOneItsProgramServesUnder) {
    for (const bool endsWhileTrying : {false, true}) {
        auto ending = endsWhileTrying ? std::make_unique<ServedFolder>(folder) : nullptr;
        bus.beforeSend = [&](std::size_t) { ending.reset(); };
        FakeCommandTransport transport(bus);
        FolderStart::Outcome outcome =
            FolderStart(transport, folder, 10s).run({ProgramCommand::NewClock});
        ASSERT_TRUE(outcome.serve());
        EXPECT_EQ(bus.sent.size(), endsWhileTrying ? 1u : 0u);
        EXPECT_EQ(bus.answerers.count(folder), 0u) << "it answers once its program offers";
        EXPECT_FALSE(ServedFolder(folder).served());

        Program program(bus, folder);
        program.service.serve(std::move(outcome.lock));
        EXPECT_EQ(bus.answerers.count(folder), 1u);
        Program second(bus, folder);
        EXPECT_EQ(second.start({ProgramCommand::Settings}).status, 0);
        bus.deliverAfterAnswers();
        EXPECT_EQ(program.carriedOut, Commands{ProgramCommand::Settings});
        bus.answerers.clear();
        bus.sent.clear();
    }
}

// A quit taken ends the program: a start that comes before it has let go of the folder is not
// handed to it (it would never carry the command out), but waits and serves the folder itself.
TEST_F(FolderServiceTest, AStartAfterAQuitServesTheFolderOnceTheEndingProgramLetsGo) {
    auto first = std::make_unique<Program>(bus, folder);
    ASSERT_TRUE(first->start({}).serve);
    Program quitting(bus, folder);
    ASSERT_EQ(quitting.start({ProgramCommand::Quit}).status, 0);

    const std::size_t sentBefore = bus.sent.size();
    bus.beforeSend = [&](std::size_t sends) {
        if (sends == sentBefore + 2) {
            // The quit carried out at last: the program ends.
            bus.afterAnswers.clear();
            first.reset();
        }
    };
    Program next(bus, folder, 10s);
    EXPECT_TRUE(next.start({ProgramCommand::NewClock}).serve);
    EXPECT_EQ(bus.sent.size(), sentBefore + 3);
    EXPECT_EQ(bus.answerers.count(folder), 1u) << "the new program answers for the folder";
}

// Any process of the user may take a folder's name on the bus first. A start hands its command
// line only to the process that holds the folder's lock, and says so otherwise; the program
// serving the folder takes its name once the other lets go.
TEST_F(FolderServiceTest, AStartHandsOverOnlyToTheProcessThatHoldsTheFolder) {
    std::vector<HandedCommands> squatted;
    bus.answerers[folder] = [&](const HandedCommands& commands) {
        squatted.push_back(commands);
        return CommandAnswer{0, {}};
    };
    bus.owners[folder] = 4242;
    Program first(bus, folder);
    ASSERT_TRUE(first.start({}).serve);

    for (const Commands& commands :
         {Commands{ProgramCommand::Settings}, Commands{ProgramCommand::Quit}}) {
        Program second(bus, folder, 50ms);
        const Started start = second.start(commands);
        EXPECT_FALSE(start.serve);
        EXPECT_EQ(start.status, 1);
        EXPECT_NE(start.error.find("held by process 4242"), std::string::npos) << start.error;
    }
    EXPECT_TRUE(squatted.empty());

    bus.leave(folder);
    Program third(bus, folder, 50ms);
    EXPECT_EQ(third.start({ProgramCommand::Settings}).status, 0);
    bus.deliverAfterAnswers();
    EXPECT_EQ(first.carriedOut, Commands{ProgramCommand::Settings});
}

// A start that got no answer cannot know whether its command will still be carried out: it says
// so rather than report a plain failure.
TEST_F(FolderServiceTest, AStartThatGotNoAnswerSaysItsCommandMayStillBeCarriedOut) {
    Program first(bus, folder);
    ASSERT_TRUE(first.start({}).serve);
    bus.stuck = true;
    Program second(bus, folder);
    const Started start = second.start({ProgramCommand::NewClock});
    EXPECT_EQ(start.status, 1);
    EXPECT_NE(start.error.find("may still carry the command line out"), std::string::npos)
        << start.error;
}

// The program rewrites its bootstrap file under the folder's lock for turns; it holds the
// serving lock already and must not wait for itself.
TEST_F(FolderServiceTest, TheServingProgramTakesItsTurnsAtOnce) {
    Program first(bus, folder);
    ASSERT_TRUE(first.start({}).serve);
    const auto before = std::chrono::steady_clock::now();
    const FolderLock turn(dir.slashed());
    EXPECT_TRUE(turn.ready());
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
}

} // namespace
} // namespace horvane
