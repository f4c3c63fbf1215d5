#pragma once

/// The work one parsed line may cost the pattern searches, counted, not timed, so a line costs the same on every
/// machine and a hostile one ends in a bounded number of steps.
///
/// While a budget is alive it is the current one of its thread, and every search of a CachedRegex on that thread
/// draws on it: each attempt (one find() or one anchored try) costs one attempt, and every tick of the engine
/// (about 10,000 steps, kStepsPerTick) inside an attempt costs one tick. When either runs out, the searches that
/// follow find nothing, so the rest of the line is left as title; the parse still gives a sound result. One line
/// therefore costs at most (maxAttempts + maxTicks) × kStepsPerTick engine steps.
class ParseBudget {
public:
    /// ICU's regular expression engine counts its steps in ticks of this many (its time limit's unit).
    static constexpr int kStepsPerTick = 10'000;
    /// An ordinary line takes a few hundred attempts and no tick.
    static constexpr int kMaxAttempts = 4'000;
    static constexpr int kMaxTicks = 200;

    /// Becomes the thread's current budget until it ends (the one it replaced comes back then).
    explicit ParseBudget(int maxAttempts = kMaxAttempts, int maxTicks = kMaxTicks);
    ParseBudget(const ParseBudget&) = delete;
    ParseBudget& operator=(const ParseBudget&) = delete;
    ~ParseBudget();

    /// The budget of this thread; none outside a parse.
    static ParseBudget* current();

    /// Counts one attempt; false, without counting, once the budget is spent.
    bool startAttempt();
    /// Counts one tick of an attempt; false (stop the attempt) once the budget is spent.
    bool tick();

    int attempts() const { return m_attempts; }
    int ticks() const { return m_ticks; }
    bool spent() const { return m_attempts >= m_maxAttempts || m_ticks >= m_maxTicks; }

private:
    int m_maxAttempts;
    int m_maxTicks;
    int m_attempts = 0;
    int m_ticks = 0;
    ParseBudget* m_outer;
};
