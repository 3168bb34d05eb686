#pragma once

// The JSON of zelgraph-calc --analyse --json, and that JSON written as
// short texts that a table of expected answers can hold: numbers as their
// exact form (else six digits), intervals as "[a,b] (c,+∞)", families as
// "(a,b)+kS", extrema as "max(x,y)", asymptotes as "x=1; y=0". A list the
// program could not trust is its text ("undecided").
#include "json_value.h"

#include <gtest/gtest.h>

#include "command_run.h"

#include <cstdio>
#include <string>

namespace zel::analysis_json {

// The JSON that `program --json --analyse ARGS` prints (ARGS as the shell
// reads them); a failed run or unreadable output fails the test.
inline JsonValue analysisOf(const std::string& program, const std::string& args)
{
    const zel::testing::CommandRun r =
        zel::testing::runCommand("'" + program + "' --json --analyse " + args + " 2>&1");
    EXPECT_EQ(r.status, 0) << args << "\n" << r.out;
    bool ok = false;
    JsonValue v = JsonReader(r.out).read(ok);
    EXPECT_TRUE(ok) << args << "\n" << r.out;
    return v;
}

inline std::string numberText(const JsonValue& v)
{
    if (v.isNull()) return "null";
    if (v.kind == JsonValue::Kind::String) return v.text;
    if (v["exact"].kind == JsonValue::Kind::String) return v["exact"].text;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v["value"].number);
    return buf;
}

inline std::string intervalText(const JsonValue& i)
{
    std::string s = i["from_closed"].boolean ? "[" : "(";
    s += i["from"].isNull() ? "-∞" : numberText(i["from"]);
    s += ",";
    s += i["to"].isNull() ? "+∞" : numberText(i["to"]);
    return s + (i["to_closed"].boolean ? "]" : ")");
}

inline std::string intervalsText(const JsonValue& list)
{
    if (list.kind == JsonValue::Kind::String) return list.text;
    std::string s;
    for (const JsonValue& e : list.items) {
        if (!s.empty()) s += " ";
        s += e.has("family") ? intervalText(e["family"]) + "+k" + numberText(e["step"]) : intervalText(e);
    }
    return s;
}

inline std::string pointsText(const JsonValue& list)
{
    if (list.kind == JsonValue::Kind::String) return list.text;
    std::string s;
    for (const JsonValue& e : list.items) {
        if (!s.empty()) s += " ";
        s += e.has("base") ? numberText(e["base"]) + "+k" + numberText(e["step"]) : numberText(e);
    }
    return s;
}

inline std::string extremaText(const JsonValue& list)
{
    if (list.kind == JsonValue::Kind::String) return list.text;
    std::string s;
    for (const JsonValue& e : list.items) {
        if (!s.empty()) s += " ";
        s += e["kind"].text + "(" + numberText(e["x"]) + "," + numberText(e["y"]) + ")";
        if (e.has("step")) s += "+k" + numberText(e["step"]);
    }
    return s;
}

inline std::string asymptotesText(const JsonValue& a)
{
    std::string s;
    auto add = [&](const std::string& t) { s += (s.empty() ? "" : "; ") + t; };
    for (const JsonValue& v : a["vertical"].items)
        add("x=" + (v.has("base") ? numberText(v["base"]) + "+k" + numberText(v["step"]) : numberText(v)));
    for (const JsonValue& h : a["horizontal"].items) add("y=" + numberText(h));
    for (const JsonValue& o : a["oblique"].items) add("y=" + numberText(o["k"]) + "x+" + numberText(o["b"]));
    if (a["at_infinity"].text == "undecided") add("∞?");
    return s;
}

// Every property of one analysis against a row of expected texts (a struct
// with the fields domain, range, parity, period, increasing, decreasing,
// zeros, extrema, maximum, minimum, inflections, yIntercept, asymptotes).
template <class Row>
void expectProperties(const JsonValue& v, const Row& c, const std::string& label)
{
    EXPECT_EQ(intervalsText(v["domain"]), c.domain) << label;
    EXPECT_EQ(intervalsText(v["range"]), c.range) << label;
    EXPECT_EQ(v["parity"].text, c.parity) << label;
    EXPECT_EQ(numberText(v["period"]), c.period) << label;
    EXPECT_EQ(intervalsText(v["increasing"]), c.increasing) << label;
    EXPECT_EQ(intervalsText(v["decreasing"]), c.decreasing) << label;
    EXPECT_EQ(pointsText(v["zeros"]), c.zeros) << label;
    EXPECT_EQ(extremaText(v["extrema"]), c.extrema) << label;
    EXPECT_EQ(numberText(v["maximum"]), c.maximum) << label;
    EXPECT_EQ(numberText(v["minimum"]), c.minimum) << label;
    EXPECT_EQ(pointsText(v["inflections"]), c.inflections) << label;
    EXPECT_EQ(numberText(v["y_intercept"]), c.yIntercept) << label;
    EXPECT_EQ(asymptotesText(v["asymptotes"]), c.asymptotes) << label;
}

}  // namespace zel::analysis_json
