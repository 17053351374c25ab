#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec4 vColor;
out vec4 fragColor;

void main()
{
    fragColor = vColor;
}
