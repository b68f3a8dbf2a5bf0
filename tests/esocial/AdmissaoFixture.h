/*
 * Extends the Remuneracao fixture with what the admission events need. SetUp adds a job,
 * admitida() then fills in an employee who holds it, and envioAdmissao() returns a sender tied to
 * the fixture's exchange folder. A test normally calls admitida() first, changes single columns by
 * UPDATE to get the case it wants, sends, and checks the file, the messages and the log.
 */
#pragma once

// An employee ready for admission (S-2200): the company with its eSocial prefix, a job
// with its eSocial code, the employee's personal, document, address and contract data
// with the ES2200 columns the admission reads, and dependants.
#include "RemuneracaoMonitor.h"
#include "esocial/Admissao.h"

namespace zuzaz::test {

class AdmissaoFixture : public Remuneracao {
protected:
    void SetUp() override
    {
        // Has to come first: the statements below need the database that the base sets up.
        Remuneracao::SetUp();
        // The event file the base fixture works with. Tests that send another event assign its
        // name before sending.
        arquivoEvento = QStringLiteral("S2200.INI");
        sessao().MesAno = QStringLiteral("052026");
        // The company's salary table 1 matches TABELA in the job row, and the job's code 00012
        // matches FUNCAO in admitida(). All three must agree for the admission to find the eSocial
        // code ZZ1030012.
        exec(QStringLiteral("UPDATE EMPRESA SET TABSALARIOS = 1 WHERE CODIGO = 1"));
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, ES1030_14) "
                            "VALUES ('00012', 1, 1, 'AUXILIAR ADMINISTRATIVO', 'ZZ1030012')"));
    }
    // Ana: a labour-law employee with every column the admission requires and most of the
    // optional ones, one apostrophe and accents in her data.
    void admitida(int codigo = 7)
    {
        // The base helper supplies the row and the UPDATE completes it. Further calls with other
        // codes give employees with the same name and contract data, so a test that needs
        // different ones changes them afterwards.
        funcionario(codigo, QStringLiteral("ANA PAULA D'ÁVILA"));
        exec(QStringLiteral(
                 "UPDATE FUNCIONARIOS SET SEXO = 1, RACA = 1, ESTCIV = 2, GRAU = '07', DNASCTO = '1990-03-15', "
                 "UFNAT = 'BA', NACIONALIDADE = '105', MAE = 'MARIA DE JESUS', PAI = 'JOSÉ D''ÁVILA', "
                 "CTPS = '1234567', SERIE = '0012', UFCTPS = 'BA', RG = '0987654321', ORGEMI = 'SSP', "
                 "DATAEMI = '2008-06-02', ENDERECO = 'RUA DAS FLORES', NUMERO = '120', COMPLEMENTO = 'CASA 2', "
                 "BAIRRO = 'CENTRO', NUMCEP = '44001000', FONE = '7532211000', CELULAR = '75991112222', "
                 "EMAIL = 'ana@exemplo.com.br', ADMISSAO = '2026-05-04', FUNCAO = '00012', MES_CONV = '05', "
                 "CNPJSIND = '33444555000181', RECFGTS = 0, DATAFGTS = '2026-05-04', "
                 "ES2200_21 = 'N', ES2200_25 = '2910800', ES2200_27 = '105', ES2200_62 = 'R', "
                 "ES2200_84 = 'N', ES2200_85 = 'N', ES2200_86 = 'N', ES2200_87 = 'N', ES2200_88 = 'N', "
                 "ES2200_89 = 'N', ES2200_90 = 'N', ES2200_101 = 'N', ES2200_109 = '1', ES2200_110 = '1', "
                 "ES2200_112 = 'N', ES2200_116 = '1', ES2200_117 = '1', ES2200_118 = '1', ES2200_119 = '1', "
                 "ES2200_142 = '1', ES2200_156 = 1500, ES2200_157 = '5', ES2200_160 = '1', "
                 "ES2200_165 = '1', ES2200_166 = '11222333000181', ES2200_178 = 44, ES2200_179 = '2', "
                 "ES2200_181 = '0' WHERE CODIGO = ? AND EMP = 1"),
             {codigo});
    }
    // In depIr and depSf 0 means yes and 1 means no: 0 and 1 are written as depIRRF=S and depSF=N.
    // With 1 in both the dependant is left out of the admission. CPF and birth date are the same
    // for each one added.
    void dependente(int matfun, const char *nome, const char *tipo, int depIr, int depSf)
    {
        exec(QStringLiteral("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, ES2200_93, CPF, NASCTO, DEPIR, DEPSF, "
                            "ES2200_99) VALUES (?, 1, ?, ?, '39053344705', '2015-03-10', ?, ?, 'N')"),
             {matfun, QString::fromUtf8(nome), QString::fromLatin1(tipo), depIr, depSf});
    }
    // Returns a fresh sender for each attempt, on the same period as the session. indRetif keeps
    // its default; a test of a rectification sets it to 2 on the returned object.
    EnvioAdmissao envioAdmissao()
    {
        EnvioAdmissao a(*esocial, dados->TOLV.connection());
        a.empresa = 1;
        a.mesAno = QStringLiteral("052026");
        a.verProc = QStringLiteral("02_05_00");
        a.modoLancamento = QStringLiteral("inclusao");
        a.envia = enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo);
        return a;
    }
    // NULL and blanks both come back as an empty string, so a test can compare the status without
    // caring how an unset one is stored.
    QString situacao(int matfun)
    {
        return scalar(QStringLiteral("SELECT COALESCE(SIT_ES, '') FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = 1"),
                      {matfun})
            .toString()
            .trimmed();
    }
};

} // namespace zuzaz::test
