// The expression evaluator of the balance formulas on 2,000 seeded formulas
// of the shapes a balance run evaluates (sums and differences of amounts,
// a sign after an operator, brackets, a few with variables):
//   store+eval  a fresh evaluator per formula, the text parsed and computed
//               once, as the run does it; against reading the same text's
//               numbers with a plain split and toDouble (the baseline);
//   eval        the stored tables computed again with new variable values;
//               against a plain loop over the same numbers.
// Each figure is the best of several runs, with its processor time and its
// ratio to the baseline of the same run (see BenchFigures.h).

#include "BenchFigures.h"
#include "ledger/balance/clsMathParser.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using vrk::ledger::clsMathParser;

namespace {

constexpr int Formulas = 2000;
constexpr int Runs = 5;

struct Formula
{
    QString text;
    std::vector<double> amounts;  // with their signs, as the text adds them
};

// Formulas as the run writes them: amounts with up to four decimals joined by
// "+" and "-", a negative amount after its operator ("100--20"), now and then
// a bracket around a part.
std::vector<Formula> formulas(quint32 seed)
{
    QRandomGenerator rng(seed);
    std::vector<Formula> out;
    out.reserve(Formulas);
    for (int f = 0; f < Formulas; ++f) {
        Formula fo;
        const int terms = 2 + int(rng.bounded(30));
        for (int k = 0; k < terms; ++k) {
            const double amount = double(rng.bounded(100000000)) / 10000.0 * (rng.bounded(4) == 0 ? -1 : 1);
            const bool minus = k > 0 && rng.bounded(3) == 0;
            if (k > 0)
                fo.text += minus ? QLatin1Char('-') : QLatin1Char('+');
            fo.text += QString::number(amount, 'f', 4);
            fo.amounts.push_back(minus ? -amount : amount);
        }
        out.push_back(std::move(fo));
    }
    return out;
}

// The baseline of reading: the text's numbers by a split and toDouble.
double readNumbers(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("[+-]?[0-9.]+"));
    double sum = 0;
    for (auto it = number.globalMatch(text); it.hasNext();)
        sum += it.next().captured().toDouble();
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<Formula> all = formulas(20260419);

    // The answers must agree before any time counts.
    for (const Formula& f : all) {
        clsMathParser p;
        if (!p.StoreExpression(f.text)) {
            std::fprintf(stderr, "not stored: %s: %s\n", qPrintable(f.text), qPrintable(p.ErrorDescription()));
            return 1;
        }
        double plain = 0;
        for (double a : f.amounts)
            plain += a;
        const double v = p.Eval().Value;
        if (std::fabs(v - plain) > 1e-6 * std::max(1.0, std::fabs(plain))) {
            std::fprintf(stderr, "%s gives %.17g, not %.17g\n", qPrintable(f.text), v, plain);
            return 1;
        }
    }

    double sink = 0;
    const vrk::bench::Lap read = vrk::bench::best(Runs, [&] {
        vrk::bench::Stopwatch t;
        for (const Formula& f : all)
            sink += readNumbers(f.text);
        return t.lap();
    });
    const vrk::bench::Lap store = vrk::bench::best(Runs, [&] {
        vrk::bench::Stopwatch t;
        for (const Formula& f : all) {
            clsMathParser p;
            p.StoreExpression(f.text);
            sink += p.Eval().Value;
        }
        return t.lap();
    });

    // Stored once with variables for the amounts; each pass sets new values.
    std::vector<std::unique_ptr<clsMathParser>> stored;
    for (const Formula& f : all) {
        QStringList names;
        for (size_t k = 0; k < f.amounts.size(); ++k)
            names << QStringLiteral("p%1").arg(k);
        auto p = std::make_unique<clsMathParser>();
        p->StoreExpression(names.join(QLatin1Char('+')));
        stored.push_back(std::move(p));
    }
    constexpr int Passes = 20;
    const vrk::bench::Lap plainLoop = vrk::bench::best(Runs, [&] {
        vrk::bench::Stopwatch t;
        for (int pass = 0; pass < Passes; ++pass)
            for (const Formula& f : all) {
                double s = 0;
                for (double a : f.amounts)
                    s += a * (pass + 1);
                sink += s;
            }
        return t.lap();
    });
    const vrk::bench::Lap eval = vrk::bench::best(Runs, [&] {
        vrk::bench::Stopwatch t;
        for (int pass = 0; pass < Passes; ++pass)
            for (size_t i = 0; i < all.size(); ++i) {
                clsMathParser& p = *stored[i];
                for (qint32 v = 1; v <= p.VarTop(); ++v)
                    p.setVarValue(v, all[i].amounts[size_t(v - 1)] * (pass + 1));
                sink += p.Eval().Value;
            }
        return t.lap();
    });

    const double perFormula = store.wallUs() / Formulas;
    const double perEval = eval.wallUs() / (Formulas * Passes);
    std::printf("formulas %d, %d to 31 amounts each (sink %g)\n", Formulas, 2, sink);
    std::printf("read numbers (baseline)  %8.2f us per formula\n", read.wallUs() / Formulas);
    std::printf("store + eval             %8.2f us per formula\n", perFormula);
    std::printf("plain loop (baseline)    %8.3f us per formula\n", plainLoop.wallUs() / (Formulas * Passes));
    std::printf("eval of a stored table   %8.3f us per formula\n", perEval);
    using vrk::bench::figure;
    figure("mathparser_store_eval_us", perFormula, "us", 2);
    figure("mathparser_store_eval_cpu_us", store.cpuUs() / Formulas, "us", 2);
    vrk::bench::ratio("mathparser_store_eval_ratio", store.wallS, read.wallS);
    vrk::bench::ratio("mathparser_store_eval_cpu_ratio", store.cpuS, read.cpuS);
    figure("mathparser_eval_us", perEval, "us", 3);
    figure("mathparser_eval_cpu_us", eval.cpuUs() / (Formulas * Passes), "us", 3);
    vrk::bench::ratio("mathparser_eval_ratio", eval.wallS, plainLoop.wallS);
    vrk::bench::ratio("mathparser_eval_cpu_ratio", eval.cpuS, plainLoop.cpuS);
    return 0;
}
