// The one way the tests set a seam of the programs (the receive wait and
// the reply size limit of net/pacing.h, the page buffer's allocator): a
// guard that gives the seam a value for as long as it lives and puts
// back the value it found on every exit, a failed ASSERT included.
// Guards nest; each puts back what it found.
#pragma once

template <typename T>
class scoped_seam {
public:
	scoped_seam(T &seam, T value) : seam_(seam), found_(seam) { seam_ = value; }
	~scoped_seam() { seam_ = found_; }
	scoped_seam(const scoped_seam &) = delete;
	scoped_seam &operator=(const scoped_seam &) = delete;

private:
	T &seam_;
	T found_;
};
