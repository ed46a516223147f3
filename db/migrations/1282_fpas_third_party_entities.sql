-- The other entities (terceiros) an FPAS collects for, each with its rate on the payroll. An entity
-- is named by its bit in the four-digit third-party code (1 salário-educação, 2 INCRA, 4 SENAI,
-- 8 SESI, 16 SENAC, 32 SESC, 64 SEBRAE, 128 DPC, 256 Fundo Aeroviário, 512 SENAR, 1024 SEST,
-- 2048 SENAT, 4096 SESCOOP): a code's rate is the sum of the rates of its entities.
CREATE TABLE KPX_BASE_TFPAS_ENTIDADES (
    BDFPAS    INTEGER NOT NULL,
    BDCODENT  INTEGER NOT NULL,
    BDNOMEENT VARCHAR(100) NOT NULL,
    BDALIQENT NUMERIC(18,4) NOT NULL,
    CONSTRAINT PK_KPX_BASE_TFPAS_ENTIDADES PRIMARY KEY (BDFPAS, BDCODENT)
);

-- The rate of each FPAS row: the one stored with it, else the sum of its code's entities when the
-- code is made only of entities of its FPAS (0000: none, 0 %); else null, a rate not known.
CREATE VIEW VW_KPX_BASE_TFPAS_ALIQUOTA (BDCODFPASTERC, BDALIQTERC) AS
SELECT T.BDCODFPASTERC, COALESCE(T.BDALIQTERC,
    (SELECT CASE WHEN COALESCE(SUM(E.BDCODENT), 0) = T.CODIGO THEN COALESCE(SUM(E.BDALIQENT), 0) END
     FROM KPX_BASE_TFPAS_ENTIDADES E WHERE E.BDFPAS = T.BDFPAS AND BIN_AND(T.CODIGO, E.BDCODENT) <> 0))
FROM (SELECT BDCODFPASTERC, BDFPAS, BDALIQTERC,
             CASE WHEN BDCODTERC SIMILAR TO '[0-9]{4}' THEN CAST(BDCODTERC AS INTEGER) ELSE -1 END AS CODIGO
      FROM KPX_BASE_TFPAS_TERCEIROS) T;
