#pragma once

#include "databasefailure.h"

#include <QString>
#include <QVariantList>

#include <string>
#include <vector>

// One piece of a statement as the translator sees it.
struct JetSqlToken
{
    enum Type { Space, String, Word, Bracket, Param, Number, Punct };
    Type type;
    std::string text; // SQLite spelling
};

// A Jet SQL text turned into SQLite's dialect: string literals in double or single quotes become
// SQLite literals, "DELETE * FROM" loses its asterisk, "&" joins texts, every "?" is a numbered
// parameter, and "column LIKE pattern" gains the index range of the pattern's fixed beginning.
// Only one statement is allowed; text after its ";" is failure 3142.
class JetSql
{
public:
    JetSql(const QString& jetText, const QVariantList& parameters, SqlContext context = SqlContext::Statement);

    const std::string& sql() const { return m_sql; }
    const QVariantList& parameters() const { return m_parameters; }
    const std::vector<JetSqlToken>& tokens() const { return m_tokens; }

    // The statement's first keyword in upper case: SELECT, UPDATE, DELETE, INSERT, CREATE ...
    const QString& verb() const { return m_verb; }

    // A SELECT over one table without grouping, distinct values or aggregates, whose rows can be
    // addressed (and changed) one by one: its select list, table and everything after the table.
    struct SingleTable
    {
        bool valid = false;
        std::string selectList;
        std::string table;
        std::string rest;
    };
    SingleTable singleTable() const;

private:
    void tokenize(const QString& text, SqlContext context);
    void rewriteLike();

    std::vector<JetSqlToken> m_tokens;
    std::string m_sql;
    QVariantList m_parameters;
    QString m_verb;
};
