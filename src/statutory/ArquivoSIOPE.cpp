#include "ArquivoSIOPE.h"

#include "data/DigitosVerificadores.h"
#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "data/RegistroFixo.h"
#include "statutory/ValoresLidos.h"

namespace zuzaz {

namespace {

QString valor(const Currency &v)
{
    return v.toBrazilianPlain(2);
}

} // namespace

QString ArquivoSIOPE::nomeArquivo(int posicaoMes, int ano)
{
    return QStringLiteral("SIOPE_") + StrZero(posicaoMes, 2) + StrZero(ano, 4) + QStringLiteral(".csv");
}

QString ArquivoSIOPE::jornadaSemanal(int jornadaMensal)
{
    QString t = Currency::fromRaw(std::int64_t(jornadaMensal) * Currency::Scale / 4).toBrazilianPlain(4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

std::vector<const LinhaSIOPE *> ArquivoSIOPE::pendencias(const std::vector<LinhaSIOPE> &linhas)
{
    std::vector<const LinhaSIOPE *> p;
    for (const auto &l : linhas)
        if (l.siopeLoc == 0 || l.tipo == 0)
            p.push_back(&l);
    return p;
}

QStringList ArquivoSIOPE::registros(int posicaoMes, const std::vector<LinhaSIOPE> &linhas)
{
    QStringList r{QStringLiteral("T;Dados;")};
    int numero = 0;
    for (const auto &l : linhas) {
        if (l.bruto <= Currency())
            continue;
        const QStringList campos{QStringLiteral("I"), QString::number(numero++), QString::number(posicaoMes),
                                 ZeroEsquerda(l.cpf, 11), l.nome, l.c06, l.c07, l.c08, QString::number(l.tipo),
                                 l.c10, QString::number(l.c11), l.c12, QString::number(l.c13), l.c14,
                                 valor(l.total), valor(l.fundeb60), valor(l.fundeb40), valor(l.outros),
                                 valor(l.total)};
        r << campos.join(QLatin1Char(';')) + QLatin1Char(';');
    }
    return r;
}

bool ArquivoSIOPE::grava(const QString &caminho, int posicaoMes, const std::vector<LinhaSIOPE> &linhas,
                         QString *erro)
{
    const auto falha = [erro](const QString &m) {
        if (erro)
            *erro = m;
        return false;
    };
    if (!pendencias(linhas).empty())
        return falha(QStringLiteral("Existe(m) Pendência(s)"));
    for (const auto &l : linhas) {
        if (l.bruto <= Currency())
            continue;
        for (const auto &[campo, texto] : {std::pair{"NOME", l.nome}, std::pair{"C06", l.c06},
                                            std::pair{"C07", l.c07}, std::pair{"C10", l.c10},
                                            std::pair{"C12", l.c12}, std::pair{"CPF", l.cpf}})
            if (const QString t = TextoCaractereProibido(QString::fromLatin1(campo), texto, u";"); !t.isEmpty())
                return falha(l.nome + QStringLiteral(": ") + t + QStringLiteral(" Arquivo não gerado."));
        // The professional is known by name and CPF (a CPF kept without its leading zero
        // is written with it).
        if (l.nome.trimmed().isEmpty())
            return falha(QStringLiteral("Profissional de CPF \"%1\" sem nome. Arquivo não gerado.").arg(l.cpf.trimmed()));
        const QString cpf = ZeroEsquerda(l.cpf.trimmed(), 11);
        if (l.cpf.trimmed().isEmpty())
            return falha(l.nome.trimmed() + QStringLiteral(": sem CPF. Arquivo não gerado."));
        if (cpf.size() != 11 || !DigitoCPF(cpf, DocumentoCPF))
            return falha(l.nome.trimmed() + QStringLiteral(": CPF inválido (informado \"%1\"). Arquivo não gerado.")
                                                 .arg(l.cpf.trimmed()));
    }
    return GravaLinhasArquivo(registros(posicaoMes, linhas), caminho, QStringLiteral("nomes ou descrições"), erro);
}

std::vector<LinhaSIOPE> LinhasArquivoSIOPE(db::Connection &con, int empresa, const QString &mesEnv)
{
    using lido::texto;
    const auto r = con.execute(
        QStringLiteral("SELECT S.SIOPE_LOC, F.SIOPE_CAT, F.CPF, F.NOME, S.C06, S.C07, F.JORNADA, S.C10, S.C11, S.C12, "
                       "  S.C13, S.C14, S.BRUTO, S.TOTAL, S.FUNDEB60, S.FUNDEB40, S.OUTROS "
                       "FROM SIOPE S JOIN FUNCIONARIOS F ON F.CODIGO = S.MATFUN AND F.EMP = S.EMPRESA "
                       "WHERE S.EMPRESA = ? AND S.MESENV = ? ORDER BY F.NOME, S.CODIGO"),
        {empresa, mesEnv});
    std::vector<LinhaSIOPE> linhas;
    linhas.reserve(r.rows.size());
    for (const auto &row : r.rows) {
        LinhaSIOPE l;
        l.siopeLoc = row[0].toInt();
        l.tipo = row[1].toInt();
        l.cpf = texto(row[2]);
        l.nome = texto(row[3]);
        l.c06 = texto(row[4]);
        l.c07 = texto(row[5]);
        l.c08 = ArquivoSIOPE::jornadaSemanal(row[6].toInt());
        l.c10 = texto(row[7]);
        l.c11 = row[8].toInt();
        l.c12 = texto(row[9]);
        l.c13 = row[10].toInt();
        l.c14 = texto(row[11]);
        l.bruto = lido::valor(row[12]);
        l.total = lido::valor(row[13]);
        l.fundeb60 = lido::valor(row[14]);
        l.fundeb40 = lido::valor(row[15]);
        l.outros = lido::valor(row[16]);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace zuzaz
