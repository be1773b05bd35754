/*
 * Runs RapidCheck properties inside GoogleTest tests, with seeds that can be repeated. ReglageDe
 * turns the environment and the property's name into a seed and a number of cases, which Verifier
 * hands to RapidCheck before reporting the outcome once. Within a case, JugerSeul collects the
 * GoogleTest failures and throws them as one RapidCheck failure, which is what lets RapidCheck
 * shrink the case. EchecDuCas reads the same collection through a thread-local pointer that
 * JugerSeul sets and puts back.
 */
#include "Proprietes.h"

#include <gtest/gtest-spi.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <utility>

namespace proprietes {

namespace {

// FNV-1a: the same number for the same name on every machine and every run.
std::uint64_t Empreinte(const std::string& texte) {
    std::uint64_t h = 1469598103934665603ull;
    // Reading the bytes as unsigned char keeps those above 127 from being sign-extended, so the
    // number does not depend on whether plain char is signed.
    for (unsigned char c : texte) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Listens to nothing: the result is reported once, by Verifier.
class Muet : public rc::detail::TestListener {
public:
    void onTestCaseFinished(const rc::detail::CaseDescription&) override {}
    void onShrinkTried(const rc::detail::CaseDescription&, bool) override {}
    void onTestFinished(const rc::detail::TestMetadata&, const rc::detail::TestResult&) override {}
};

// The failures of the case running under JugerSeul (null outside one).
thread_local ::testing::TestPartResultArray* g_echecsDuCas = nullptr;

}  // namespace

void JugerSeul(const std::function<void()>& cas) {
    ::testing::TestPartResultArray echecs;
    std::string raison;
    {
        ::testing::TestPartResultArray* avant = std::exchange(g_echecsDuCas, &echecs);
        ::testing::ScopedFakeTestPartResultReporter intercepte(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &echecs);
        try {
            cas();
        } catch (const rc::detail::CaseResult& r) {
            // The case's own RC_ASSERT: said with the GoogleTest failures before it, if any.
            if (r.type != rc::detail::CaseResult::Type::Failure) {
                // The pointer is put back on every way out, because echecs is a local array and
                // would leave it dangling. A result other than a failure, such as the discard
                // thrown by RC_PRE, goes on unchanged so that RapidCheck does not count it as a
                // failed case.
                g_echecsDuCas = avant;
                throw;
            }
            raison = r.description;
        } catch (...) {
            g_echecsDuCas = avant;
            throw;
        }
        g_echecsDuCas = avant;
    }
    // By now the intercepting reporter is gone and the collected results are only read. Two failed
    // EXPECTs followed by a failed RC_ASSERT give three messages, in that order, separated by line
    // ends.
    std::ostringstream texte;
    int n = 0;
    for (int i = 0; i < echecs.size(); ++i) {
        const ::testing::TestPartResult& r = echecs.GetTestPartResult(i);
        if (!r.failed()) continue;
        texte << (n++ ? "\n" : "") << (r.file_name() ? r.file_name() : "?") << ":" << r.line_number() << ": " << r.message();
    }
    if (n == 0 && raison.empty()) return;
    if (!raison.empty()) texte << (n ? "\n" : "") << raison;
    throw rc::detail::CaseResult(rc::detail::CaseResult::Type::Failure, texte.str());
}

bool EchecDuCas(bool fatale) {
    // Outside JugerSeul the question goes to GoogleTest itself. Inside, GoogleTest's own answer
    // would miss the case's failures, since the reporter diverts them into the array.
    if (!g_echecsDuCas) return fatale ? ::testing::Test::HasFatalFailure() : ::testing::Test::HasFailure();
    for (int i = 0; i < g_echecsDuCas->size(); ++i) {
        const ::testing::TestPartResult& r = g_echecsDuCas->GetTestPartResult(i);
        if (fatale ? r.fatally_failed() : r.failed()) return true;
    }
    return false;
}

// Must run before RapidCheck's configuration is first read, since it may set RC_PARAMS; the macros
// ensure this by passing its result to Verifier as an argument.
Reglage ReglageDe(const std::string& id, int casCourts, int casLongs) {
    Reglage r;
    const char* mode = std::getenv("KORDAVIN_PROPRIETES");
    r.longue = mode && std::string(mode) == "longues";
    r.cas = r.longue ? casLongs : casCourts;
    // A count given in the environment wins over both the short and the long mode; a variable that
    // is set but empty is ignored.
    if (const char* cas = std::getenv("KORDAVIN_PROPRIETES_CAS"); cas && *cas) r.cas = std::atoi(cas);
    if (const char* g = std::getenv("KORDAVIN_PROPRIETES_GRAINE"); g && *g) {
        r.graineRun = std::strtoull(g, nullptr, 10);
    } else if (r.longue) {
        r.graineRun = static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()) % 1000000007ull;
    } else {
        r.graineRun = 20261214;
    }
    // RapidCheck prints the seed of its own configuration when it first reads it: the run's.
    if (!std::getenv("RC_PARAMS")) setenv("RC_PARAMS", ("seed=" + std::to_string(r.graineRun)).c_str(), 0);
    // Each property draws its own cases from the run's seed.
    r.graine = r.graineRun ^ Empreinte(id);
    return r;
}

void Verifier(const std::string& id, const rc::detail::Property& propriete, const Reglage& reglage) {
    rc::detail::TestMetadata meta;
    meta.id = id;
    meta.description = id;
    // Starting from the configured parameters keeps the other RC_PARAMS settings, such as the
    // maximum size; only the seed and the number of cases are replaced.
    rc::detail::TestParams params = rc::detail::configuration().testParams;
    params.seed = reglage.graine;
    params.maxSuccess = reglage.cas;
    Muet muet;
    const auto debut = std::chrono::steady_clock::now();
    const rc::detail::TestResult resultat =
        rc::detail::checkProperty(propriete, meta, params, muet, {});
    const double secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();

    std::ostringstream rapport;
    rapport << id << ": ";
    rc::detail::printResultMessage(resultat, rapport);
    // The seed printed is the run's, not the property's own: ReglageDe mixes the name in again, so
    // giving it graine would produce different cases.
    rapport << "\n(" << id << ": " << reglage.cas << " cases, " << secondes << " s; reproduced with"
            << " KORDAVIN_PROPRIETES_GRAINE=" << reglage.graineRun << " KORDAVIN_PROPRIETES_CAS="
            << reglage.cas << ")";
    // Only a success passes: a property that gave up after too many discarded cases fails the test
    // just as a falsified one does.
    if (resultat.template is<rc::detail::SuccessResult>()) {
        std::cout << rapport.str() << std::endl;
    } else {
        ADD_FAILURE() << rapport.str();
    }
}

}  // namespace proprietes
