-- The employer's rates the accruals charge on the 13th salary and the vacation they provision.

-- RAT of the company's CNAE (1, 2 or 3 %), multiplied by the FAP kept beside it, and whether the
-- company pays PIS on its payroll (1 %: non-profit entities) instead of on its revenue.
ALTER TABLE KPXF_BASE_TEMPGPS ADD BDALIQRAT NUMERIC(18,4);
ALTER TABLE KPXF_BASE_TEMPGPS ADD BDPISFOLHA VARCHAR(5) DEFAULT 'FALSE';

-- What the other entities (terceiros) of an FPAS and its code take of the payroll, in percent.
ALTER TABLE KPX_BASE_TFPAS_TERCEIROS ADD BDALIQTERC NUMERIC(18,4);
