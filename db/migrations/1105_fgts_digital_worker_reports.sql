-- What the import of the FGTS Digital worker reports (KPXF_EMP_FGTSDIG_TRAB) and the comparison
-- with the payroll look up.
-- The replacement of an earlier import (document, competence, type) and the comparison of a
-- company's competence.
CREATE INDEX IX_KPXF_EMP_FGTSDIG_TRAB_COMP ON KPXF_EMP_FGTSDIG_TRAB (BDCOMPAPU, BDCODEMP, BDCODCOL);

-- Contracting parties (service takers) with the document they are registered under: the cost
-- centres of the plans that carry a taker's CNPJ.
CREATE VIEW VW_TOMADORES (BDCODCENTRO, BDCODTPCC, BDNOMETOM, BDCNPJTOM) AS
SELECT C.BDCODCENTRO, C.BDCODTPCC, T.BDNOMCTA, C.BDCNPJTOM
FROM KPX_BASE_TCUSTOM C
LEFT JOIN CENTROS_TPCC T ON T.BDCODCENTRO = C.BDCODCENTRO AND T.BDCODTPCC = C.BDCODTPCC
WHERE C.BDCNPJTOM IS NOT NULL;

SET TERM ^ ;
-- A text reduced to its letters (A to Z, either case) and digits: a document without its mask.
CREATE PROCEDURE SP_RETORNA_ALFANUMERICO (TEXTO VARCHAR(200))
RETURNS (BDRESULTADO VARCHAR(200))
AS
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE C CHAR(1);
BEGIN
    BDRESULTADO = '';
    I = 1;
    WHILE (I <= CHAR_LENGTH(COALESCE(TEXTO, ''))) DO
    BEGIN
        C = SUBSTRING(TEXTO FROM I FOR 1);
        IF ((C BETWEEN '0' AND '9') OR (C BETWEEN 'A' AND 'Z') OR (C BETWEEN 'a' AND 'z')) THEN
            BDRESULTADO = BDRESULTADO || C;
        I = I + 1;
    END
    SUSPEND;
END^
SET TERM ; ^
