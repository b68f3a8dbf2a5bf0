#include "QualificacaoCadastral.h"

#include "data/RegistroFixo.h"
#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "platform/textfile/TextFile.h"
#include "TrocaMonitor.h"

#include <QDir>
#include <algorithm>

#include <QHash>

namespace zuzaz {

namespace {

bool onzeDigitos(const QString &s)
{
    return s.size() == 11 && SoDigitos(s) == s;
}

// The employees of the company by CPF, read once.
QHash<QString, QPair<int, QString>> funcionariosPorCpf(db::Connection &conn, int empresa)
{
    QHash<QString, QPair<int, QString>> r;
    const auto q = conn.execute(QStringLiteral("select CPF, CODIGO, NOME from FUNCIONARIOS where EMP = ? "
                                               "and CPF is not null order by CODIGO"),
                                {empresa});
    for (const auto &l : q.rows) {
        const QString cpf = l[0].toString().trimmed();
        if (!r.contains(cpf))
            r.insert(cpf, {l[1].toInt(), l[2].toString().trimmed()});
    }
    return r;
}

QVariant codigo(const QString &c)
{
    return c.isEmpty() ? QVariant() : QVariant(c);
}

} // namespace

QString linhaQualificacao(const TrabalhadorQualificacao &t)
{
    const QString data = t.nascimento.isValid() ? t.nascimento.toString(QStringLiteral("ddMMyyyy")) : QString();
    return t.cpf + QLatin1Char(';') + t.pis + QLatin1Char(';') + PreencheEspacos(t.nome, 70, 0) + QLatin1Char(';')
        + data;
}

QString arquivoQualificacao(const QString &pasta, const QString &nome)
{
    return QDir(monitor::pastaLocal(pasta)).filePath(nome + QStringLiteral(".TXT"));
}

QStringList faltasQualificacao(const TrabalhadorQualificacao &t)
{
    QStringList f;
    const QString cpf = t.cpf.trimmed(), pis = t.pis.trimmed();
    if (cpf.isEmpty())
        f << QStringLiteral("CPF");
    else if (!onzeDigitos(cpf))
        f << QStringLiteral("CPF com 11 dígitos (está \"%1\")").arg(cpf);
    if (pis.isEmpty())
        f << QStringLiteral("NIS (PIS)");
    else if (!onzeDigitos(pis))
        f << QStringLiteral("NIS (PIS) com 11 dígitos (está \"%1\")").arg(pis);
    if (t.nome.trimmed().isEmpty())
        f << QStringLiteral("nome");
    else if (t.nome.contains(QLatin1Char(';')))
        f << QStringLiteral("nome sem \";\"");
    if (!t.nascimento.isValid())
        f << QStringLiteral("data de nascimento");
    return f;
}

bool gravaArquivoQualificacao(const QList<TrabalhadorQualificacao> &trabalhadores, const QString &caminho,
                              QString *erro)
{
    QStringList linhas, recusas;
    for (const TrabalhadorQualificacao &t : trabalhadores) {
        const QStringList f = faltasQualificacao(t);
        if (!f.isEmpty())
            recusas << QStringLiteral("Funcionário %1 - %2: informe %3.").arg(t.matFun).arg(t.nome.trimmed(),
                                                                                        f.join(QStringLiteral(", ")));
        else
            linhas << linhaQualificacao(t);
    }
    if (!recusas.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("Arquivo de qualificação não gravado:\n") + recusas.join(QLatin1Char('\n'));
        return false;
    }
    return GravaLinhasArquivo(linhas, caminho, QStringLiteral("nome"), erro);
}

bool RespostaQualificacao::temErro() const
{
    return nisInvalido == QLatin1String("1") || cpfInvalido == QLatin1String("1")
        || nomeInvalido == QLatin1String("1") || nascimentoInvalido == QLatin1String("1");
}

QString RespostaQualificacao::erros() const
{
    QStringList e;
    if (nisInvalido == QLatin1String("1"))
        e << QStringLiteral("NIS inválido");
    if (cpfInvalido == QLatin1String("1"))
        e << QStringLiteral("CPF inválido");
    if (nomeInvalido == QLatin1String("1"))
        e << QStringLiteral("nome inválido");
    if (nascimentoInvalido == QLatin1String("1"))
        e << QStringLiteral("data de nascimento inválida");
    return e.join(QStringLiteral("; "));
}

QList<RespostaQualificacao> interpretaRespostaQualificacao(const QStringList &linhas)
{
    QList<RespostaQualificacao> r;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        if (l.left(6) == QLatin1String("Numero"))
            continue;
        const QString cpf = l.left(11);
        if (cpf.trimmed().isEmpty())
            continue;
        const QStringList f = l.split(QLatin1Char(';'));
        const auto primeiro = [&](int n) { return n < f.size() ? f[n].trimmed().left(1) : QString(); };
        RespostaQualificacao q;
        q.cpf = cpf;
        q.nome = f.size() > 2 ? f[2].trimmed() : QString();
        q.nisInvalido = primeiro(4);
        q.cpfInvalido = primeiro(5);
        q.nomeInvalido = primeiro(6);
        q.nascimentoInvalido = primeiro(7);
        r << q;
    }
    return r;
}

std::optional<QList<RespostaQualificacao>> leRespostaQualificacao(const QString &arquivo, QString *erro)
{
    TextFileReader leitor(TextEncoding::Windows1252, LimiteRetornoQualificacao);
    if (!leitor.open(arquivo)) {
        if (erro)
            *erro = QStringLiteral("Não foi possivel ler o arquivo de retorno ") + arquivo + QStringLiteral(" - ")
                + leitor.errorString();
        return std::nullopt;
    }
    QStringList linhas;
    while (!leitor.atEnd())
        linhas << leitor.readLine();
    // Each worker's line: the CPF in 11 digits, a handful of short fields, no control
    // character; anything else is not the answer to the file the system sent.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        const QString cpf = l.left(11);
        QString problema;
        if (l.size() > MaximoLinhaRetornoQualificacao)
            problema = QStringLiteral("tem %1 caracteres, mais que os %2 de uma linha do retorno")
                           .arg(l.size())
                           .arg(MaximoLinhaRetornoQualificacao);
        else if (std::any_of(l.cbegin(), l.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
            problema = QStringLiteral("tem um caractere de controle");
        else if (l.left(6) != QLatin1String("Numero") && !cpf.trimmed().isEmpty()
                 && !std::all_of(cpf.cbegin(), cpf.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            problema = QStringLiteral("não começa por um CPF de 11 dígitos");
        if (!problema.isEmpty()) {
            if (erro)
                *erro = QStringLiteral("O arquivo de retorno %1 não foi lido: a linha %2 %3. Nada foi gravado.")
                            .arg(arquivo)
                            .arg(i + 1)
                            .arg(problema);
            return std::nullopt;
        }
    }
    return interpretaRespostaQualificacao(linhas);
}

int gravaRespostaQualificacao(db::Connection &conn, int empresa, const QList<RespostaQualificacao> &respostas,
                              const QDate &hoje)
{
    if (respostas.isEmpty())
        return 0;
    const auto funcionarios = funcionariosPorCpf(conn, empresa);
    db::TransactionScope t(conn);
    for (const RespostaQualificacao &q : respostas) {
        const auto f = funcionarios.constFind(q.cpf.trimmed());
        conn.execute(QStringLiteral("insert into FUNCIONARIOS_QC (MATFUN, DATA_RET, CPF, COD_NIS_INV, COD_CPF_INV, "
                                    "COD_NOME_INV, COD_DN_INV) values (?, ?, ?, ?, ?, ?, ?)"),
                     {f == funcionarios.constEnd() ? QVariant() : QVariant(f->first), hoje, q.cpf,
                      codigo(q.nisInvalido), codigo(q.cpfInvalido), codigo(q.nomeInvalido),
                      codigo(q.nascimentoInvalido)});
    }
    t.commit();
    return int(respostas.size());
}

QList<ErroQualificacao> errosQualificacao(db::Connection &conn, int empresa,
                                          const QList<RespostaQualificacao> &respostas)
{
    QList<ErroQualificacao> r;
    bool temErro = false;
    for (const RespostaQualificacao &q : respostas)
        temErro = temErro || q.temErro();
    if (!temErro)
        return r;
    const auto funcionarios = funcionariosPorCpf(conn, empresa);
    for (const RespostaQualificacao &q : respostas) {
        if (!q.temErro())
            continue;
        const auto f = funcionarios.constFind(q.cpf.trimmed());
        r << ErroQualificacao{f == funcionarios.constEnd() ? q.nome : f->second, q.cpf, q.erros()};
    }
    return r;
}

} // namespace zuzaz
