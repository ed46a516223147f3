-- The key of a self-employed multiple-link entry is its company identifier (0: every company), the
-- contributor and the code; BDCODEMP may then be empty.
ALTER TABLE KPXF_BASE_TTERC_MVINC DROP CONSTRAINT PK_KPXF_BASE_TTERC_MVINC;
ALTER TABLE KPXF_BASE_TTERC_MVINC ALTER COLUMN BDCODEMP DROP NOT NULL;
ALTER TABLE KPXF_BASE_TTERC_MVINC ALTER COLUMN BDIDEMP SET NOT NULL;
